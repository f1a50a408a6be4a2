#pragma once

#include <QString>
#include <atomic>
#include <memory>

#include "provider/consumer_widget.h"

#include "generator/generator_options.h"

class GeneratedClasses;
class GeneratorOptionsPanel;
class IconButton;
class InputCodeField;
class OutputCodeField;
class QLabel;
class QLineEdit;

namespace codeview {
class ReadOnlyDocument;
}

// The Data Class Generator screen: a class name field and the JSON editor on
// the left, the generated Dart classes on the right. Every change of the
// sample, the name, the generator options or the dark-mode flag generates the
// classes again, prints them to the console and shows them. The options
// button at the end of the name field opens the options card over the result;
// it is blue while any option is on.
//
// A sample of kGenerateAsideFromChars or more is generated on a worker
// thread, which also builds the result view's document, so that a large
// paste and each keystroke after it leave the window responsive; the view
// keeps the last result until the new one is done. The newest change wins:
// a generation that a newer change overtakes is dropped, its console lines
// unwritten, also when it finishes later. A shown generation writes exactly
// what it would have written in the build, in the same order, only when it
// is shown (after the editor's mode line, when a mode change started it).
class DataClassGeneratorTool : public provider::ConsumerWidget {
    Q_OBJECT

  public:
    static inline const QString defaultClassName = QStringLiteral("QuorvaneClass");
    // Samples shorter than this are generated in the build itself.
    static constexpr qsizetype kGenerateAsideFromChars = 64 * 1024;

    explicit DataClassGeneratorTool(provider::ProviderContainer& container,
                                    QWidget* parent = nullptr);
    ~DataClassGeneratorTool() override;

    // The root class name for a typed name: the typed name, or
    // defaultClassName when it is empty or holds a blank.
    static QString rootClassName(const QString& typed);

    QLabel* heading() const { return heading_; }
    QLineEdit* classNameField() const { return classNameField_; }
    InputCodeField* inputField() const { return input_; }
    OutputCodeField* outputField() const { return output_; }
    IconButton* optionsButton() const { return optionsButton_; }
    GeneratorOptionsPanel* optionsPanel() const { return optionsPanel_; }
    // Opens the options card below its button, or closes it.
    void setOptionsOpen(bool open);
    // The text the result view shows: the newest finished generation's.
    const QString& result() const { return result_; }
    // True while the newest change's generation runs on a worker thread.
    bool isGenerating() const { return generating_; }

  protected:
    void build(provider::WidgetRef& ref) override;
    // Closes the options card on Escape and on a press outside it.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // Generates for the sample in the build, or starts doing so aside.
    void generate(const QString& rootName, const QString& json,
                  const generator::GeneratorOptions& options);
    void placeOptionsPanel();
    // Prints what a generation said and shows its text: from `document`
    // when one was built for the view, else by setting the text.
    void showGenerated(const GeneratedClasses& generated, codeview::ReadOnlyDocument document);

    QLabel* heading_;
    QLineEdit* classNameField_;
    InputCodeField* input_ = nullptr;  // made after the first build
    OutputCodeField* output_;
    IconButton* optionsButton_;
    GeneratorOptionsPanel* optionsPanel_;
    QString result_;
    // Counts the generations started; one running aside is shown only when
    // it is still the newest. Shared with the workers, which skip what
    // nobody will show; 0 once the screen is gone.
    std::shared_ptr<std::atomic<quint64>> generationNumber_;
    bool generating_ = false;
};
