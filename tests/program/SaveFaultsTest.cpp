// Saves that cannot be completed: the target is a folder, its folder is not
// there, the disk is full, the program is killed half-way. The old file is
// left exactly as it was and the user is told "Ne peut créer le fichier ...".
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <fcntl.h>
#include <iostream>
#include <sys/mount.h>
#include <unistd.h>

#include "platform/files/AtomicWrite.h"
#include "tests/support/AppFixture.h"
#include "tests/support/ChildTest.h"

namespace {

const std::string kOld = block(0, {"ancien", "/img/old.bmp", "", "5"});
// Long enough that no page left over on a full disk can hold it.
const QString kNewTitle = QString(200, QLatin1Char('n'));

// A file system of a few pages mounted over a folder, filled up to its last
// byte. Mounting needs rights that a machine may not give: then mounted is false.
struct FullDisk {
    QByteArray folder;
    bool mounted = false;

    explicit FullDisk(const QString& where) : folder(QFile::encodeName(where))
    {
        QDir().mkpath(where);
        mounted = ::mount("pellicor-full", folder.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=32k") == 0;
    }
    ~FullDisk()
    {
        if (mounted)
            ::umount2(folder.constData(), MNT_DETACH);
    }
    void fill() const
    {
        const int fd = ::open((folder + "/filler").constData(), O_WRONLY | O_CREAT, 0600);
        ASSERT_GE(fd, 0);
        const char page[4096] = {};
        while (::write(fd, page, sizeof page) > 0) {
        }
        while (::write(fd, page, 1) > 0) {
        }
        ::close(fd);
    }
};

// The folder's entries other than the ones named.
QStringList strays(const QString& folder, const QStringList& known)
{
    QStringList out;
    for (const QString& name : QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        if (!known.contains(name))
            out << name;
    return out;
}

} // namespace

struct SaveFaults : AppFixture {
    ~SaveFaults() override { plat::setBeforeCommitHook(nullptr); }

    // Opens the old show and changes its title, as a user about to save would.
    void openAndEdit(const QString& file)
    {
        write(file, kOld);
        seam.files.push_back(file);
        action("openAction")->trigger();
        titleEdit()->setText(kNewTitle);
        ASSERT_TRUE(doc().modified());
    }
    void pressCtrlS() { QTest::keyClick(titleEdit(), Qt::Key_S, Qt::ControlModifier); }
    void expectRefused(const QString& target)
    {
        EXPECT_EQ(seam.errors(), std::vector<QString>{QStringLiteral("Ne peut créer le fichier ") + target});
        EXPECT_TRUE(doc().modified());
        EXPECT_EQ(titleEdit()->text(), kNewTitle); // the edits are still there to save elsewhere
    }
};

TEST_F(SaveFaults, TargetIsAFolder)
{
    openAndEdit(path("s.shw"));
    QDir().mkpath(path("dossier.shw"));
    write(path("dossier.shw/dedans.txt"), "garde");
    main.setShowPath(path("dossier.shw"));
    pressCtrlS();
    expectRefused(path("dossier.shw"));
    EXPECT_TRUE(QFileInfo(path("dossier.shw")).isDir());
    EXPECT_EQ(read(path("dossier.shw/dedans.txt")), "garde");
    EXPECT_EQ(read(path("s.shw")), kOld);
    EXPECT_EQ(strays(dir.path(), {"s.shw", "dossier.shw"}), QStringList());
}

TEST_F(SaveFaults, FolderIsNotThere)
{
    openAndEdit(path("s.shw"));
    main.setShowPath(path("absent/s.shw"));
    pressCtrlS();
    expectRefused(path("absent/s.shw"));
    EXPECT_FALSE(QFileInfo::exists(path("absent")));
    EXPECT_EQ(read(path("s.shw")), kOld);
}

TEST_F(SaveFaults, DiskIsFull)
{
    const QString folder = path("disque");
    FullDisk disk(folder);
    if (!disk.mounted) {
        // No right to mount here: the write fails where a full disk would make it fail.
        QDir().mkpath(folder);
        plat::setBeforeCommitHook([] { return false; });
    }
    const QString file = folder + QStringLiteral("/s.shw");
    openAndEdit(file);
    if (disk.mounted)
        disk.fill();
    pressCtrlS();
    expectRefused(file);
    EXPECT_EQ(read(file), kOld);
    EXPECT_EQ(strays(folder, {"s.shw", "filler"}), QStringList()); // no half-written file left
    if (!disk.mounted)
        std::cout << "[   NOTE   ] no right to mount a small file system; the full disk was simulated\n";
}

// A copy (an export's pictures and sounds) is the source's bytes exactly, or
// nothing: a source that is not a file, a full disk, leave no file behind.
TEST_F(SaveFaults, ACopyIsWholeOrNotThere)
{
    std::string big(300 * 1024, '\0'); // more than one pass of any copy loop
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>(i * 7 + i / 251);
    write(path("grand.bin"), big);
    write(path("petit.bin"), big.substr(0, 20 * 1024));
    write(path("copie.bin"), "ancienne copie");

    EXPECT_TRUE(plat::copyFileAtomically(path("grand.bin"), path("copie.bin")));
    EXPECT_EQ(read(path("copie.bin")), big); // written over
    QDir().mkpath(path("dossier"));
    for (const char* source : {"absent.bin", "dossier"})
        EXPECT_FALSE(plat::copyFileAtomically(path(QString::fromLatin1(source)), path("refus.bin"))) << source;
    EXPECT_FALSE(plat::copyFileAtomically(path("grand.bin"), path("refus.bin"), [] { return false; })); // stopped
    EXPECT_EQ(strays(dir.path(), {"grand.bin", "petit.bin", "copie.bin", "dossier"}), QStringList());

    // Onto another file system: whole when it fits, nothing when it does not.
    const QString folder = path("disque");
    const FullDisk disk(folder);
    if (!disk.mounted)
        GTEST_SKIP() << "no right to mount a small file system";
    EXPECT_TRUE(plat::copyFileAtomically(path("petit.bin"), folder + QStringLiteral("/petit.bin")));
    EXPECT_EQ(read(folder + QStringLiteral("/petit.bin")), big.substr(0, 20 * 1024));
    EXPECT_FALSE(plat::copyFileAtomically(path("grand.bin"), folder + QStringLiteral("/grand.bin")));
    EXPECT_EQ(strays(folder, {"petit.bin"}), QStringList());
}

// The program killed between writing the new show and putting it in place:
// a child test process saves and dies at that moment.
TEST_F(SaveFaults, KilledBetweenWriteAndCommit)
{
    const QString file = path("s.shw");
    write(file, kOld);
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("PELLICOR_SAVE_AND_DIE"), file);
    const ChildRun child = runTestInChild(QStringLiteral("SaveFaults.DISABLED_SaveAndDie"), environment);
    ASSERT_TRUE(child.killed) << child.output;
    ASSERT_NE(child.output.find("new show written"), std::string::npos) << child.output;
    EXPECT_EQ(read(file), kOld);
    // Where the system keeps the unfinished file under a name, it is whole.
    for (const QString& name : strays(dir.path(), {"s.shw"}))
        EXPECT_NE(read(path(name)).find(kNewTitle.toStdString()), std::string::npos) << name.toStdString();
}

// The child's part of the test above.
TEST_F(SaveFaults, DISABLED_SaveAndDie)
{
    const QString file = qEnvironmentVariable("PELLICOR_SAVE_AND_DIE");
    if (file.isEmpty())
        GTEST_SKIP() << "run by KilledBetweenWriteAndCommit";
    seam.files.push_back(file);
    action("openAction")->trigger();
    titleEdit()->setText(kNewTitle);
    plat::setBeforeCommitHook([]() -> bool { dieSaying("new show written"); });
    pressCtrlS();
    ADD_FAILURE() << "the save went on after the kill";
}
