// Selectable text: the place it takes in a layout (the same as a selectable
// label's, so that a screen built with it looks as one built with labels),
// selecting with the mouse and the keyboard, copying, and its context menu.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <memory>

#include "theme/app_fonts.h"
#include "ui_test_support.h"
#include "widgets/selectable_text.h"

namespace {

const QString kParagraph = QStringLiteral(
    "This open-source Flutter application streamlines the process of making REST API calls by "
    "offering features such as automatic JSON-to-class conversion and container generation.");
const QString kTwoLines =
    QString::fromUtf8("A Quorvane of tools for Flutter Devs.\nWith \xF0\x9F\x92\x99 in Flutter");

struct SizeCase {
    const char* name;
    QString text;
    int pixelSize;
    bool wrap;
};

class SelectableTextSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(SelectableTextSizeTest, TakesTheSameSpaceAsASelectableLabel) {
    const SizeCase& c = GetParam();
    const QFont font = AppFonts::text(c.pixelSize);
    SelectableText text(c.text, font);
    text.setWordWrap(c.wrap);
    QLabel label(c.text);
    label.setTextFormat(Qt::PlainText);
    label.setFont(font);
    label.setWordWrap(c.wrap);
    label.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    EXPECT_EQ(text.sizeHint(), label.sizeHint());
    EXPECT_EQ(text.minimumSizeHint(), label.minimumSizeHint());
    EXPECT_EQ(text.hasHeightForWidth(), label.hasHeightForWidth());
    for (int width : {0, 1, 40, 100, 383, 760, 2000}) {
        EXPECT_EQ(text.heightForWidth(width), label.heightForWidth(width)) << "width " << width;
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, SelectableTextSizeTest,
                         ::testing::Values(SizeCase{"Title", QStringLiteral("Quorvane"), 30, false},
                                           SizeCase{"TwoLinesWithEmoji", kTwoLines, 20, false},
                                           SizeCase{"TwoLinesWrapped", kTwoLines, 20, true},
                                           SizeCase{"Paragraph", kParagraph, 16, true},
                                           SizeCase{"EmptyLineAndSpaces",
                                                    QStringLiteral("a\n\nb  c   d"), 14, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A widget shown at its preferred size, the font the about screen uses.
class SelectableTextInputTest : public ::testing::Test {
  protected:
    void show(const QString& content, bool wrap = false) {
        text_ = std::make_unique<SelectableText>(content, AppFonts::text(20));
        text_->setWordWrap(wrap);
        text_->resize(text_->sizeHint());
        text_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(text_.get()));
    }
    // The middle of the given line (0-based) at x.
    QPoint onLine(int line, int x) const {
        const int lineHeight = text_->sizeHint().height() / 2;
        return {x, lineHeight * line + lineHeight / 2};
    }

    std::unique_ptr<SelectableText> text_;
};

TEST_F(SelectableTextInputTest, DraggingAcrossALineSelectsItAndShiftClickExtends) {
    show(kTwoLines);
    QTest::mousePress(text_.get(), Qt::LeftButton, {}, onLine(0, 0));
    QTest::mouseMove(text_.get(), onLine(0, text_->width() - 1));
    QTest::mouseRelease(text_.get(), Qt::LeftButton, {}, onLine(0, text_->width() - 1));
    EXPECT_EQ(text_->selectedText(), QStringLiteral("A Quorvane of tools for Flutter Devs."));

    // Shift+click on the second line's end extends from the same anchor.
    QTest::mouseClick(text_.get(), Qt::LeftButton, Qt::ShiftModifier,
                      onLine(1, text_->width() - 1));
    EXPECT_EQ(text_->selectedText(), kTwoLines);

    // A plain click collapses the selection.
    QTest::mouseClick(text_.get(), Qt::LeftButton, {}, onLine(1, 2));
    EXPECT_FALSE(text_->hasSelectedText());
}

// One selection on the screen: moving to other text drops this one's, as a
// selectable label does; a popup taking the focus (its context menu) keeps it.
TEST_F(SelectableTextInputTest, LosingFocusToOtherTextDropsTheSelection) {
    show(kTwoLines);
    text_->selectAll();
    QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(text_.get(), &popup);
    EXPECT_EQ(text_->selectedText(), kTwoLines);

    QFocusEvent clickElsewhere(QEvent::FocusOut, Qt::MouseFocusReason);
    QApplication::sendEvent(text_.get(), &clickElsewhere);
    EXPECT_FALSE(text_->hasSelectedText());
}

TEST_F(SelectableTextInputTest, DoubleClickSelectsTheWordUnderThePointer) {
    show(QStringLiteral("Quorvane of tools"));
    const QFontMetrics metrics(text_->font());
    const int insideTools = metrics.horizontalAdvance(QStringLiteral("Quorvane of t")) +
                            metrics.horizontalAdvance('o') / 2;
    QTest::mouseDClick(text_.get(), Qt::LeftButton, {}, onLine(0, insideTools));
    EXPECT_EQ(text_->selectedText(), QStringLiteral("tools"));
}

TEST_F(SelectableTextInputTest, KeyboardSelectsAndCopiesTheTextAsWritten) {
    show(kTwoLines);
    text_->setFocus();
    QTest::keyClick(text_.get(), Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(text_.get(), Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(text_.get(), Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(text_->selectedText(), QStringLiteral("A Q"));

    // Home, then Shift+End: the first line, without its line break.
    QTest::keyClick(text_.get(), Qt::Key_Home);
    QTest::keyClick(text_.get(), Qt::Key_End, Qt::ShiftModifier);
    EXPECT_EQ(text_->selectedText(), QStringLiteral("A Quorvane of tools for Flutter Devs."));

    // Ctrl+Right moves a word at a time.
    QTest::keyClick(text_.get(), Qt::Key_Home);
    QTest::keyClick(text_.get(), Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(text_.get(), Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(text_->selectedText().trimmed(), QStringLiteral("A Quorvane"));

    // Select all and copy: the clipboard gets the text with its line feed
    // (not the layout's line separator) and the emoji whole.
    QApplication::clipboard()->clear();
    QTest::keySequence(text_.get(), QKeySequence::SelectAll);
    QTest::keySequence(text_.get(), QKeySequence::Copy);
    EXPECT_EQ(QApplication::clipboard()->text(), kTwoLines);
}

TEST_F(SelectableTextInputTest, ContextMenuCopiesOnlyASelection) {
    show(kTwoLines);
    std::unique_ptr<QMenu> menu(text_->createContextMenu());
    ASSERT_EQ(menu->actions().size(), 2);
    QAction* copy = menu->actions().at(0);
    QAction* selectAll = menu->actions().at(1);
    EXPECT_FALSE(copy->isEnabled());
    EXPECT_TRUE(selectAll->isEnabled());

    selectAll->trigger();
    EXPECT_EQ(text_->selectedText(), kTwoLines);
    menu.reset(text_->createContextMenu());
    copy = menu->actions().at(0);
    ASSERT_TRUE(copy->isEnabled());
    QApplication::clipboard()->clear();
    copy->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), kTwoLines);
}

TEST_F(SelectableTextInputTest, SelectionIsDrawnInTheHighlightColour) {
    show(QStringLiteral("Quorvane"));
    const QColor highlight = text_->palette().color(QPalette::Highlight);
    const auto highlighted = [&] {
        const QImage image = text_->grab().toImage();
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                count += QColor(image.pixel(x, y)) == highlight ? 1 : 0;
            }
        }
        return count;
    };
    EXPECT_EQ(highlighted(), 0);
    text_->selectAll();
    // Most of the box behind the selected glyphs.
    EXPECT_GT(highlighted(), text_->width() * text_->height() / 3);
}

TEST(SelectableTextTest, NewTextOrFontIsLaidOutAgain) {
    SelectableText text(QStringLiteral("Quorvane"), AppFonts::text(16));
    const QSize small = text.sizeHint();
    const int smallHeight = text.heightForWidth(200);

    text.setFont(AppFonts::text(32));
    EXPECT_GT(text.sizeHint().width(), small.width());
    EXPECT_GT(text.sizeHint().height(), small.height());

    text.setFont(AppFonts::text(16));
    text.setWordWrap(true);
    text.setText(QStringLiteral("Quorvane Quorvane Quorvane Quorvane Quorvane"));
    EXPECT_GT(text.heightForWidth(200), smallHeight);
}

// Assistive technology reads it as static text, its name the text shown,
// also after the text changes.
TEST(SelectableTextTest, ReadsAsItsTextToAssistiveTechnology) {
    SelectableText text(kTwoLines, AppFonts::text(16));
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&text);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::StaticText);
    EXPECT_EQ(iface->text(QAccessible::Name), kTwoLines);
    EXPECT_FALSE(iface->actionInterface() != nullptr &&
                 iface->actionInterface()->actionNames().contains(
                     QAccessibleActionInterface::pressAction()));

    text.setText(QStringLiteral("Quorvane"));
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("Quorvane"));
}

}  // namespace
