// Every way of ending the program asks about unsaved changes first:
// "&Quitter", Alt+X, the window's close box and the end of the desktop session.
#include <QLineEdit>
#include <QTest>
#include <QWindow>
#include <functional>

#include "tests/support/AppFixture.h"

namespace {

struct Way {
    const char* name;
    // Tries to end the program; gives whether it may end.
    std::function<bool(AppFixture&)> end;
};

bool windowClosed(AppFixture& f) { return !f.main.isVisible(); }

// clang-format off
const Way kWays[] = {
    {"QuitterMenuItem", [](AppFixture& f) {
         f.action("quitAction")->trigger();
         return windowClosed(f);
     }},
    {"AltX", [](AppFixture& f) {
         QTest::keyClick(control<QLineEdit>(f.editor, "titleEdit"), Qt::Key_X, Qt::AltModifier);
         return windowClosed(f);
     }},
    {"CloseBox", [](AppFixture& f) {
         f.main.windowHandle()->close(); // as the window manager does for the close box
         return windowClosed(f);
     }},
    {"SessionEnd", [](AppFixture& f) { return f.main.queryEndSession(true); }},
};
// clang-format on

} // namespace

struct Quit : AppFixture, ::testing::WithParamInterface<Way> {
    // A named show with a change that is not saved yet.
    void editNamedShow()
    {
        write(path("s.shw"), block(0, {"ancien", "/img/a.bmp", "", "1"}));
        seam.files.push_back(path("s.shw"));
        action("openAction")->trigger();
        titleEdit()->setText(QStringLiteral("nouveau"));
        seam.messages.clear();
    }
    bool end() { return GetParam().end(*this); }
};

TEST_P(Quit, AnUnchangedShowEndsWithoutAQuestion)
{
    write(path("s.shw"), block(0, {"ancien", "/img/a.bmp", "", "1"}));
    seam.files.push_back(path("s.shw"));
    action("openAction")->trigger();
    ASSERT_FALSE(doc().modified());
    EXPECT_TRUE(end());
    EXPECT_TRUE(seam.messages.empty());
}

TEST_P(Quit, AnnulerKeepsTheProgramAndTheChanges)
{
    editNamedShow();
    seam.answers.push_back(plat::Answer::Cancel);
    EXPECT_FALSE(end());
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_EQ(seam.messages[0].text, QStringLiteral("Enregistrer changements dans s.shw ?"));
    EXPECT_EQ(seam.messages[0].caption, QStringLiteral("Avertissement"));
    EXPECT_TRUE(main.isVisible());
    EXPECT_TRUE(doc().modified());
    EXPECT_EQ(titleEdit()->text(), QStringLiteral("nouveau"));
    EXPECT_EQ(read(path("s.shw")), block(0, {"ancien", "/img/a.bmp", "", "1"}));
}

TEST_P(Quit, OuiSavesThenEnds)
{
    editNamedShow();
    seam.answers.push_back(plat::Answer::Yes);
    EXPECT_TRUE(end());
    EXPECT_EQ(seam.messages.size(), 1u);
    EXPECT_EQ(read(path("s.shw")), block(0, {"nouveau", "/img/a.bmp", "", "1"}));
}

TEST_P(Quit, NonEndsWithoutSaving)
{
    editNamedShow();
    seam.answers.push_back(plat::Answer::No);
    EXPECT_TRUE(end());
    EXPECT_EQ(read(path("s.shw")), block(0, {"ancien", "/img/a.bmp", "", "1"}));
}

TEST_P(Quit, AFailedSaveKeepsTheProgram)
{
    editNamedShow();
    main.setShowPath(path("absent/s.shw"));
    seam.answers.push_back(plat::Answer::Yes);
    EXPECT_FALSE(end());
    EXPECT_EQ(seam.errors(), std::vector<QString>{QStringLiteral("Ne peut créer le fichier ") + path("absent/s.shw")});
    EXPECT_TRUE(main.isVisible());
    EXPECT_TRUE(doc().modified());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(EveryWay, Quit, ::testing::ValuesIn(kWays),
                         [](const ::testing::TestParamInfo<Way>& info) { return std::string(info.param.name); });
// clang-format on
