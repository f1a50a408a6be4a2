#include "annotated_piece.h"

#include "code_writer.h"

namespace dartfmt {

void AnnotatedPiece::format(CodeWriter& writer, int state) const {
    // Annotations on the parameter's line hold the whole parameter to that line: any split
    // inside it goes with the annotations on lines of their own.
    if (state == 0)
        writer.pushNewlineRule(false, this);
    for (const Piece* annotation : annotations_) {
        writer.format(annotation);
        if (state == 0)
            writer.space();
        else
            writer.newline();
    }
    writer.format(declared_);
    if (state == 0)
        writer.popNewlineRule();
}

void AnnotatedPiece::children(std::vector<Piece*>& out) const {
    out.insert(out.end(), annotations_.begin(), annotations_.end());
    out.push_back(declared_);
}

}  // namespace dartfmt
