#pragma once

#include <QFont>
#include <QString>
#include <QTextOption>
#include <memory>
#include <vector>

class QTextDocument;
class QThread;

namespace codeview {

// How a code view lays its text out: what a document built away from the
// view needs to look as the view's own would.
struct DocumentFormat {
    QFont font;
    QTextOption option;  // tab stops, no wrapping
    qreal margin = 0;
};

// A read-only text put into a QTextDocument of its own, built on any
// thread, so that the UI thread pays only for its hand-over to
// CodeView::showDocument() and not for the text going in (a quarter of a
// second for ten megabytes). A long text shares blocks as a read-only
// CodeView's own does.
//
// Built, the document belongs to the view's thread; the building thread
// must not touch it again. A document that nobody shows is deleted on the
// view's thread, also when this object ends on another one.
class ReadOnlyDocument {
  public:
    ReadOnlyDocument();
    // Builds the document for `text` in the calling thread, laid out as
    // `format` says, and hands it to `viewThread`.
    ReadOnlyDocument(QString text, const DocumentFormat& format, QThread* viewThread);
    ReadOnlyDocument(ReadOnlyDocument&& other) noexcept;
    ReadOnlyDocument& operator=(ReadOnlyDocument&& other) noexcept;
    ~ReadOnlyDocument();

    bool isNull() const { return document_ == nullptr; }
    // The document built, until a view takes it.
    const QTextDocument* document() const { return document_.get(); }
    // The text as given (a copy out of the document where it is not kept).
    QString text() const;

  private:
    friend class CodeView;

    struct Dispose {
        void operator()(QTextDocument* document) const;
    };

    std::unique_ptr<QTextDocument, Dispose> document_;
    // The text as given, kept only when the document would give it back
    // otherwise (see readsBackAsIs()).
    QString text_;
    bool textInDocument_ = false;
    bool packed_ = false;
    // The lines of each block when they are not simply so many a block.
    std::vector<int> blockLines_;
};

}  // namespace codeview
