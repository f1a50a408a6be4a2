#pragma once

#include <QString>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

class QSettings;

// The only code that touches the key-value preference store (QSettings under
// organisation and application "Quorvane"). It holds the dark-mode flag under
// "THEME_STATE".
class SharedPrefsRepo {
  public:
    SharedPrefsRepo();
    ~SharedPrefsRepo();
    SharedPrefsRepo(const SharedPrefsRepo&) = delete;
    SharedPrefsRepo& operator=(const SharedPrefsRepo&) = delete;

    const QString& key() const { return key_; }

    // Later: the stored flag, or true when nothing is stored. Prints
    // "Shared pref <value>". Yields no value (and prints nothing) when the
    // store cannot be read or the entry holds something that is not a boolean.
    QCoro::Task<std::optional<bool>> isDarkModeEnabled();

    // Stores the flag, then prints "Saved state isDark : <value>". A store that
    // cannot be written stops before the debug line.
    QCoro::Task<> saveIsDarkMode(bool isDark);

  private:
    // The store, opened on first use and kept for the run; null when it cannot
    // be opened.
    QCoro::Task<QSettings*> store();

    const QString key_ = QStringLiteral("THEME_STATE");
    std::unique_ptr<QSettings> settings_;
};
