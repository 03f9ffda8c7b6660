/*
 * Exercises TextField alone and together with Stage and TextFocus. The plain tests set geometry,
 * format and text on a field and read back its box or its strings. The InputFixture tests send
 * presses through the stage, which moves the keyboard focus, and then send text and keys through
 * TextFocus, which edits the focused field. Counters fed by the field's events show which actions
 * are reported as changes or focus moves.
 */
#include "runtime/text/Fonts.h"
#include "runtime/text/TextField.h"
#include "runtime/text/TextFocus.h"
#include "runtime/display/Stage.h"
#include "support/SharedFonts.h"

#include <gtest/gtest.h>

namespace {

using testsupport::sharedFonts;
using rt::AutoSize;
using rt::TextField;

TEST(TextField, AutoSizeMovesTheBoxByMode) {
    // A 300 × 50 box at x 100 gets a short text: which edge stays put.
    struct Case {
        AutoSize mode;
        bool wordWrap;
        // Names what must survive the resize: "box" is all of it, "width" means x and width stay
        // while the height follows the text, and the others name the edge or middle that stays
        // put.
        const char* keeps;  // "box", "left", "right", "center", "width"
    };
    const Case cases[] = {
        {AutoSize::None, false, "box"},      {AutoSize::Left, false, "left"},    {AutoSize::Right, false, "right"},
        {AutoSize::Center, false, "center"}, {AutoSize::Left, true, "width"},    {AutoSize::Right, true, "width"},
        {AutoSize::Center, true, "width"},
    };
    for (const Case& c : cases) {
        auto fieldPtr = std::make_shared<TextField>(sharedFonts());
        TextField& field = *fieldPtr;
        rt::TextFormat f = field.format();
        f.size = 30;
        field.setFormat(f);
        field.setX(100);
        field.setY(40);
        field.setWidth(300);
        field.setHeight(50);
        field.setWordWrap(c.wordWrap);
        // The mode is set before the text, so it is the text change itself that has to resize the
        // box.
        field.setAutoSize(c.mode);
        field.setText("Play!");
        const std::string keeps = c.keeps;
        // The gutter lies on both sides of the text, so it counts twice in each dimension.
        const double textW = field.textWidth() + 2 * TextField::kGutter;
        const double textH = field.textHeight() + 2 * TextField::kGutter;
        // The text has to be much narrower than the 300 px box. Otherwise the edges would hardly
        // move and the left, right and center modes could not be told apart.
        ASSERT_LT(textW, 150);
        EXPECT_EQ(field.y(), 40);
        if (keeps == "box") {
            EXPECT_EQ(field.x(), 100);
            EXPECT_EQ(field.width(), 300);
            EXPECT_EQ(field.height(), 50);
            continue;
        }
        EXPECT_DOUBLE_EQ(field.height(), textH) << keeps;
        // With word wrap the width is the wrapping limit, so every auto-size mode leaves it alone
        // and fits only the height.
        if (keeps == "width") {
            EXPECT_EQ(field.x(), 100);
            EXPECT_EQ(field.width(), 300);
            continue;
        }
        EXPECT_DOUBLE_EQ(field.width(), textW) << keeps;
        if (keeps == "left") EXPECT_DOUBLE_EQ(field.x(), 100);
        // The starting box runs from 100 to 400, so its right edge is 400 and its middle 100 + 300
        // / 2 = 250.
        if (keeps == "right") EXPECT_DOUBLE_EQ(field.x() + field.width(), 400);
        if (keeps == "center") EXPECT_DOUBLE_EQ(field.x() + field.width() / 2, 250);
    }
}

TEST(TextField, AutoSizeFollowsEveryTextChange) {
    TextField field(sharedFonts());
    field.setX(500);
    field.setAutoSize(AutoSize::Right);
    field.setText("Einstellungen");
    // Recorded after the first fit. Each later text, shorter or with more lines, must end at this
    // same edge, so x has to move whenever the width does.
    const double right = field.x() + field.width();
    const double longWidth = field.width();
    field.setText("OK");
    EXPECT_LT(field.width(), longWidth);
    EXPECT_DOUBLE_EQ(field.x() + field.width(), right);
    field.setText("Line one\nline two");
    EXPECT_EQ(field.numLines(), 2);
    // The 4 is the gutter above plus the gutter below.
    EXPECT_DOUBLE_EQ(field.height(), field.textHeight() + 4);
    EXPECT_DOUBLE_EQ(field.x() + field.width(), right);
}

TEST(TextField, UnicodeFieldsStartInTheUnicodeFace) {
    // No format is set here, so the face comes from the kind given to the constructor; without a
    // kind the field starts in the Latin face.
    EXPECT_EQ(TextField(sharedFonts(), TextField::Kind::Unicode).format().font, rt::Fonts::kUnicodeFace);
    EXPECT_EQ(TextField(sharedFonts()).format().font, rt::Fonts::kLatinFace);
    TextField html(sharedFonts());
    html.setHtmlText("<b>A</b> &amp; B");
    EXPECT_EQ(html.text(), "A & B");
    // HTML that was set comes back exactly as given, while text() holds it with the tags removed
    // and entities decoded. After setText the HTML is built from the plain text: the less-than
    // sign is escaped and the newline becomes a break tag.
    EXPECT_EQ(html.htmlText(), "<b>A</b> &amp; B");
    html.setText("x < y\nz");
    EXPECT_EQ(html.htmlText(), "x &lt; y<br>z");
}

// The certificate's name field on a stage: presses focus it, the host types into it.
struct InputFixture : ::testing::Test {
    rt::Stage stage{400, 300};
    // Takes the stage in its constructor, so stage must be declared above it: members are
    // initialised in order of declaration.
    rt::TextFocus focus{stage};
    std::shared_ptr<TextField> name = std::make_shared<TextField>(sharedFonts());
    int changes = 0, focusIns = 0, focusOuts = 0;

    void SetUp() override {
        name->setType(rt::TextFieldType::Input);
        name->setPosition(50, 100);
        name->setWidth(300);
        name->setHeight(40);
        stage.addChild(name);
        name->addEventListener(rt::Event::CHANGE, [this](rt::Event&) { ++changes; });
        name->addEventListener(TextField::FOCUS_IN, [this](rt::Event&) {
            ++focusIns;
            // Runs inside the focus change, so a test that wants text in the field must type it
            // after focusing. This setText raises no CHANGE event, which the counts in the tests
            // rely on.
            name->setText("");  // the certificate empties its name field on every focus
        });
        name->addEventListener(TextField::FOCUS_OUT, [this](rt::Event&) { ++focusOuts; });
    }
    // A full press and release in stage coordinates. The name field covers x 50 to 350 and y 100
    // to 140, so (60, 110) hits it.
    void tap(double x, double y) {
        stage.pointerDown(x, y);
        stage.pointerUp(x, y);
    }
};

TEST_F(InputFixture, PressFocusesAndTypingEdits) {
    name->setText("Your name");
    EXPECT_FALSE(focus.wantsTextInput());
    tap(60, 110);
    EXPECT_TRUE(name->hasFocus());
    EXPECT_EQ(focus.focused(), name.get());
    EXPECT_TRUE(focus.wantsTextInput());
    EXPECT_EQ(focusIns, 1);
    EXPECT_EQ(name->text(), "");

    focus.textInput("Léa");
    focus.textInput(" Müller");
    EXPECT_EQ(name->text(), "Léa Müller");
    // The caret counts characters, not bytes: this text has 10 characters but takes 12 bytes in
    // UTF-8.
    EXPECT_EQ(name->caretIndex(), 10u);
    focus.key(rt::TextFocus::Key::Backspace);
    // Backspace has left 9 characters with the caret at 9. Three steps left put it at 6, just
    // behind the "ü".
    for (int i = 0; i < 3; ++i) focus.key(rt::TextFocus::Key::Left);
    focus.key(rt::TextFocus::Key::Backspace);  // removes the two-byte "ü"
    EXPECT_EQ(name->text(), "Léa Mlle");
    focus.key(rt::TextFocus::Key::Home);
    focus.key(rt::TextFocus::Key::Delete);
    focus.key(rt::TextFocus::Key::End);
    focus.textInput("!");
    EXPECT_EQ(name->text(), "éa Mlle!");
    // Two inputs, two backspaces, one delete and the final "!" make six. Moving the caret and
    // setting text from code do not count.
    EXPECT_EQ(changes, 6);

    // A press on the focused field moves the caret under the pointer and keeps the text.
    tap(51, 110);
    EXPECT_EQ(focusIns, 1);
    // x 51 is one pixel inside the field's left edge, so the caret lands before the first
    // character.
    EXPECT_EQ(name->caretIndex(), 0u);
    stage.pointerDown(380, 20);  // elsewhere: the field lets go of the keyboard
    EXPECT_FALSE(name->hasFocus());
    EXPECT_EQ(focusOuts, 1);
    focus.textInput("lost");
    EXPECT_EQ(name->text(), "éa Mlle!");
    tap(60, 110);  // focused anew: emptied again
    EXPECT_EQ(focusIns, 2);
    EXPECT_EQ(name->text(), "");
}

TEST_F(InputFixture, MaxCharsAndSingleLineLimitTypedText) {
    name->setMaxChars(5);
    focus.setFocus(name.get());
    // The field holds a single line, so the newline is dropped and four characters remain, one
    // below the limit.
    focus.textInput("Zi\nbo");
    EXPECT_EQ(name->text(), "Zibo");
    focus.key(rt::TextFocus::Key::Enter);
    focus.textInput("日本語");
    // The limit counts characters: one place is left, so the first of the three fits although it
    // takes three bytes. Enter before it changed nothing, which is why only two changes are
    // counted.
    EXPECT_EQ(name->text(), "Zibo日");
    EXPECT_EQ(changes, 2);
    focus.textInput("x");  // full: nothing happens, no change event
    EXPECT_EQ(changes, 2);
    name->setText("Set by code is not limited");
    EXPECT_EQ(name->text(), "Set by code is not limited");

    auto notes = std::make_shared<TextField>(sharedFonts());
    notes->setType(rt::TextFieldType::Input);
    notes->setMultiline(true);
    // Placed below the name field, which ends at y 140, so the tap can only hit this one and has
    // to take the focus away from name.
    notes->setPosition(0, 200);
    stage.addChild(notes);
    tap(10, 210);
    EXPECT_FALSE(name->hasFocus());
    EXPECT_EQ(focusOuts, 1);
    focus.textInput("a");
    focus.key(rt::TextFocus::Key::Enter);
    // A carriage return with a line feed is one line break, giving three lines and not four.
    focus.textInput("b\r\nc");
    EXPECT_EQ(notes->text(), "a\nb\nc");
    EXPECT_EQ(notes->numLines(), 3);
}

TEST_F(InputFixture, OnlyLiveInputFieldsOnStageKeepTheFocus) {
    auto label = std::make_shared<TextField>(sharedFonts());
    label->setPosition(0, 250);
    stage.addChild(label);
    tap(10, 260);
    EXPECT_EQ(focus.focused(), nullptr);
    name->setMouseEnabled(false);  // presses pass through it
    tap(60, 110);
    EXPECT_EQ(focus.focused(), nullptr);
    // With the mouse disabled the field is skipped in the hit test and the press falls through to
    // the stage itself.
    EXPECT_EQ(stage.hitTarget(60, 110), &stage);
    name->setMouseEnabled(true);
    EXPECT_EQ(stage.hitTarget(60, 110), name.get());
    {
        auto temporary = std::make_shared<TextField>(sharedFonts());
        temporary->setType(rt::TextFieldType::Input);
        // Focus can be set from code on a field that is on no stage. The focus gets a plain
        // pointer, so the field dies at the end of this block and the focus must notice.
        focus.setFocus(temporary.get());
        EXPECT_EQ(focus.focused(), temporary.get());
    }
    EXPECT_EQ(focus.focused(), nullptr);
    focus.textInput("nobody hears this");  // must not touch the destroyed field

    focus.setFocus(name.get());
    // The fixture still owns the field, so it lives on; leaving the stage is enough to end its
    // focus, and FOCUS_OUT is still sent.
    stage.removeChild(name);
    EXPECT_EQ(focus.focused(), nullptr);
    EXPECT_EQ(focusOuts, 1);
    stage.addChild(name);
    focus.setFocus(name.get());
    // A focused field that stops being an input field loses the focus at once, with its own
    // FOCUS_OUT.
    name->setType(rt::TextFieldType::Dynamic);
    EXPECT_EQ(focus.focused(), nullptr);
    EXPECT_EQ(focusOuts, 2);
}

TEST(TextField, ArrowsFollowTheReadingDirection) {
    rt::TextFocus focus;
    auto field = std::make_shared<TextField>(sharedFonts(), TextField::Kind::Unicode);
    field->setType(rt::TextFieldType::Input);
    field->setDirection(rt::TextDirection::RightToLeft);
    focus.setFocus(field.get());
    focus.textInput("سلام");
    // Four letters typed, so the caret is at the logical end, which is the left side of
    // right-to-left text.
    EXPECT_EQ(field->caretIndex(), 4u);
    focus.key(rt::TextFocus::Key::Right);  // towards the start of right-to-left text
    EXPECT_EQ(field->caretIndex(), 3u);
    focus.key(rt::TextFocus::Key::Left);
    EXPECT_EQ(field->caretIndex(), 4u);
}

}  // namespace

namespace {

TEST_F(InputFixture, OnlyRealChangesCostTheStageAFrame) {
    name->setText("Zibo");
    // The first setText has marked the stage dirty, so the flag is cleared here. The three calls
    // below repeat values the field already has and must leave it clear.
    stage.clearDirty();
    name->setText("Zibo");
    name->setFormat(name->format());
    name->setWidth(name->width());
    EXPECT_FALSE(stage.dirty());
    name->setText("Zabo");
    EXPECT_TRUE(stage.dirty());
    stage.clearDirty();
    focus.setFocus(name.get());  // the caret appears
    EXPECT_TRUE(stage.dirty());
}

}  // namespace
