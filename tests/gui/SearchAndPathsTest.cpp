#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "AppFixture.h"
#include "show/Unit5.h"
#include "show/Unit6.h"
#include "show/Unit7.h"


struct SearchAndPaths : AppFixture {
    TFindDialog find{&main};
    TReplaceDialog replace{&main};
    TFixchemin directory{&main};
    SearchAndPaths()
    {
        planche->setDialogs({nullptr, nullptr, &directory, &find, &replace});
        main.Valide();
    }
    void load(const std::vector<std::string>& pictures) { loadShow(pictures, "C:\\Wav\\s.wav"); }
    void type(QLineEdit* edit, const QString& text)
    {
        edit->clear();
        QTest::keyClicks(edit, text);
    }
    void findText(const QString& text)
    {
        seam.modals.push_back([this, text](QDialog*) {
            type(find.Edit1, text);
            QTest::keyClick(find.Edit1, Qt::Key_Return);
        });
        main.Chercher1->trigger();
    }
    std::string pictureOf(int n) const
    {
        return show::readBlock(doc().lines(), *show::locateBlock(doc().lines(), n)).values.picture;
    }
    int notFound() const
    {
        int count = 0;
        for (const auto& m : seam.messages)
            count += m.text == QStringLiteral("Chaîne non trouvée") && m.kind == plat::MsgKind::Plain;
        return count;
    }
};

TEST_F(SearchAndPaths, FindThenFindNext)
{
    load({"C:\\a.bmp", "C:\\b.bmp", "C:\\Images\\Beach.bmp", "C:\\c.bmp", "C:\\d.bmp", "D:\\beach2.bmp"});
    main.Continuer1->trigger(); // before any find in the run
    EXPECT_EQ(notFound(), 1);

    planche->Edit1->setText(QStringLiteral("typed before"));
    findText(QStringLiteral("beach"));
    EXPECT_EQ(doc().currentScreen(), 2);
    EXPECT_EQ(planche->Panel1->text(), QStringLiteral("Ecran 3"));
    QTest::keyClick(planche->Edit1, Qt::Key_F3);
    EXPECT_EQ(doc().currentScreen(), 5);
    QTest::keyClick(planche->Edit1, Qt::Key_F3);
    EXPECT_EQ(notFound(), 2);
    EXPECT_EQ(doc().currentScreen(), 5);
    planche->Premier();
    EXPECT_EQ(planche->Edit1->text(), QStringLiteral("typed before"));
}

TEST_F(SearchAndPaths, CancelledFindDoesNothing)
{
    load({"C:\\a.bmp", "C:\\b.bmp"});
    seam.modals.push_back([&](QDialog*) {
        type(find.Edit1, QStringLiteral("a"));
        QTest::keyClick(find.Edit1, Qt::Key_Escape);
    });
    main.Chercher1->trigger();
    EXPECT_TRUE(seam.messages.empty());
    EXPECT_TRUE(main.search().soughtUpper.empty());
    EXPECT_FALSE(find.accepted());
}

TEST_F(SearchAndPaths, ReplaceAsksAtEachMatch)
{
    load({"C:\\Old\\a.bmp", "C:\\x.bmp", "c:\\OLD\\b.bmp", "C:\\old\\c.bmp"});
    planche->Suivant();
    seam.answers = {plat::Answer::No, plat::Answer::Yes, plat::Answer::No};
    seam.modals.push_back([&](QDialog*) {
        type(replace.Edit1, QStringLiteral("old"));
        type(replace.Edit2, QStringLiteral("Nouveau"));
        QTest::mouseClick(replace.OKBtn, Qt::LeftButton);
    });
    doc().setModified(false);
    main.Remplacer1->trigger();
    EXPECT_EQ(seam.messages.size(), 3u);
    EXPECT_EQ(notFound(), 0);
    EXPECT_EQ(doc().currentScreen(), 1); // the replace walk never moves
    EXPECT_EQ(pictureOf(0), "C:\\Old\\a.bmp");
    EXPECT_EQ(pictureOf(2), "c:\\Nouveau\\b.bmp");
    EXPECT_EQ(pictureOf(3), "C:\\old\\c.bmp");
    EXPECT_TRUE(doc().modified());
    EXPECT_EQ(main.search().replacementUpper, "NOUVEAU");
}

TEST_F(SearchAndPaths, ReplaceCancelledAtTheFirstQuestionOrWithoutMatch)
{
    load({"C:\\old\\a.bmp", "C:\\old\\b.bmp"});
    seam.answers = {plat::Answer::Cancel};
    seam.modals.push_back([&](QDialog*) {
        type(replace.Edit1, QStringLiteral("old"));
        QTest::keyClick(replace.Edit2, Qt::Key_Return);
    });
    main.Remplacer1->trigger();
    EXPECT_EQ(seam.messages.size(), 1u);
    EXPECT_EQ(main.search().nextScreen, 0);

    seam.messages.clear();
    seam.modals.push_back([&](QDialog*) {
        type(replace.Edit1, QStringLiteral("zzz"));
        QTest::keyClick(replace.Edit1, Qt::Key_Return);
    });
    main.Remplacer1->trigger();
    EXPECT_EQ(notFound(), 1);
}

TEST_F(SearchAndPaths, RelativePathsAfterQuestion)
{
    load({"C:\\Images\\Beach.bmp", "C:/img/a.bmp"});
    seam.files.push_back(QString()); // unused
    seam.answers = {plat::Answer::No};
    main.Cheminsrelatifs1->trigger();
    EXPECT_EQ(pictureOf(0), "C:\\Images\\Beach.bmp");

    planche->Edit2->setText(QStringLiteral("/home/u/chosen.bmp")); // chosen just before
    seam.answers = {plat::Answer::Yes};
    doc().setModified(false);
    main.Cheminsrelatifs1->trigger();
    EXPECT_EQ(seam.messages.back().text, QStringLiteral("Attention, modification irréversible. Continuer ?"));
    EXPECT_EQ(pictureOf(0), "chosen.bmp");
    EXPECT_EQ(pictureOf(1), "a.bmp");
    EXPECT_EQ(planche->Edit3->text(), QStringLiteral("s.wav"));
    EXPECT_TRUE(doc().modified());
}

TEST_F(SearchAndPaths, AbsolutePathsFromTheDirectoryDialog)
{
    load({"C:\\Images\\Beach.bmp", "a.bmp"});
    QDir().mkpath(path("Show"));
    // Annuler: nothing changes.
    seam.modals.push_back([&](QDialog*) { QTest::mouseClick(directory.CancelBtn, Qt::LeftButton); });
    doc().setModified(false);
    main.Cheminsabsolus1->trigger();
    EXPECT_EQ(pictureOf(0), "C:\\Images\\Beach.bmp");
    EXPECT_FALSE(doc().modified());

    seam.modals.push_back([&](QDialog*) {
        directory.openDirectoryAt(path("Show"));
        QTest::mouseClick(directory.OKBtn, Qt::LeftButton);
    });
    main.Cheminsabsolus1->trigger();
    const std::string dir = path("Show").toStdString() + "/";
    EXPECT_EQ(pictureOf(0), dir + "Beach.bmp");
    EXPECT_EQ(pictureOf(1), dir + "a.bmp");
    EXPECT_EQ(planche->Edit3->text().toStdString(), dir + "s.wav");
    EXPECT_TRUE(doc().modified());
    EXPECT_EQ(directory.openDirectory(), path("Show")); // kept for the next showing
}

TEST_F(SearchAndPaths, DirectoryListFromTheRootDown)
{
    QDir().mkpath(path("Show/inner"));
    directory.openDirectoryAt(path("Show"));
    QStringList names;
    for (int i = 0; i < directory.DirectoryListBox1->count(); ++i)
        names << directory.DirectoryListBox1->item(i)->text().trimmed();
    EXPECT_EQ(names.first(), QStringLiteral("/"));
    EXPECT_EQ(names.last(), QStringLiteral("inner"));
    EXPECT_TRUE(names.contains(QStringLiteral("Show")));
    // Enter on an entry opens it.
    directory.DirectoryListBox1->setCurrentRow(directory.DirectoryListBox1->count() - 1);
    QTest::keyClick(directory.DirectoryListBox1, Qt::Key_Return);
    EXPECT_EQ(directory.openDirectory(), path("Show/inner"));
}
