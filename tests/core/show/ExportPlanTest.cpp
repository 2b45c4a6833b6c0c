#include "core/show/ExportPlan.h"

#include <gtest/gtest.h>

#include <set>

#include "core/show/ShowLines.h"
#include "tests/support/ShowBuilder.h"

using namespace show;

namespace {

// A show in the folder "/show", on a disk that holds `files`: a relative
// path is taken from the show's folder, as the window layer's resolver does.
struct Disk {
    std::set<std::string> files;
    std::string operator()(const std::string& stored) const
    {
        const std::string path = !stored.empty() && stored[0] == '/' ? stored : "/show/" + stored;
        return files.count(path) ? path : std::string();
    }
};

ShowScreen screen(std::string picture, std::string sound = "")
{
    return {"titre", std::move(picture), std::move(sound), "5"};
}

std::vector<std::string> targets(const ExportPlan& plan)
{
    std::vector<std::string> out;
    for (const auto& f : plan.files)
        out.push_back(f.source + " -> " + f.target);
    return out;
}

std::vector<std::string> valuesOf(const Lines& lines, Field field)
{
    std::vector<std::string> out;
    for (int n = 0; n < countOpenTags(lines); ++n)
        out.push_back(readBlock(lines, *locateBlock(lines, n)).values
                      .*(field == Field::Picture ? &BlockValues::picture : &BlockValues::sound));
    return out;
}

const auto kAll = [](size_t) { return true; };

// The copied show's file cut back into lines at each CR LF, which ends every
// line the copy writes (a lone CR inside a line stays in it).
Lines copiedLines(const ExportPlan& plan, const Lines& show, const std::function<bool(size_t)>& copied,
                  const ExportPlan::KeptPath& kept = {})
{
    const std::string file = plan.copiedShowFile(show, copied, kept);
    Lines lines;
    size_t from = 0;
    for (size_t end; (end = file.find("\r\n", from)) != std::string::npos; from = end + 2)
        lines.push_back(file.substr(from, end - from));
    EXPECT_EQ(from, file.size()) << "the last line is not ended";
    return lines;
}

} // namespace

TEST(ShowExport, EachFileOnceUnderItsNameAndClashingNamesNumbered)
{
    const Disk disk{{"/a/bateau.jpg", "/b/bateau.jpg", "/c/BATEAU.JPG", "/b/bateau-2.jpg", "/show/plage.png",
                     "/s/vent.wav", "/t/vent.wav", "/a/sans-extension"}};
    const Lines show =
        ShowBuilder({
                        screen("/a/bateau.jpg", "/s/vent.wav"),
                        screen("/b/bateau.jpg"),
                        screen("/a/bateau.jpg", "/s/vent.wav"), // the same files again: nothing more to copy
                        screen("plage.png", "/t/vent.wav"),     // relative: beside the show
                        screen("/show/plage.png"),              // the same file by its absolute path
                        screen("/c/BATEAU.JPG"),                // a name that differs only in letter case clashes
                        screen("/b/bateau-2.jpg"),              // a name already given out
                        screen("/a/sans-extension"),
                    })
            .lines();
    const ExportPlan plan = planExport(show, disk);
    EXPECT_EQ(targets(plan), (std::vector<std::string>{
                                 "/a/bateau.jpg -> images/bateau.jpg",
                                 "/s/vent.wav -> sons/vent.wav",
                                 "/b/bateau.jpg -> images/bateau-2.jpg",
                                 "/show/plage.png -> images/plage.png",
                                 "/t/vent.wav -> sons/vent-2.wav",
                                 "/c/BATEAU.JPG -> images/BATEAU-3.JPG",
                                 "/b/bateau-2.jpg -> images/bateau-2-2.jpg",
                                 "/a/sans-extension -> images/sans-extension",
                             }));
    EXPECT_TRUE(plan.missing.empty());
    const Lines copied = copiedLines(plan, show, kAll);
    EXPECT_EQ(valuesOf(copied, Field::Picture),
              (std::vector<std::string>{"images/bateau.jpg", "images/bateau-2.jpg", "images/bateau.jpg",
                                        "images/plage.png", "images/plage.png", "images/BATEAU-3.JPG",
                                        "images/bateau-2-2.jpg", "images/sans-extension"}));
    EXPECT_EQ(valuesOf(copied, Field::Sound),
              (std::vector<std::string>{"sons/vent.wav", "", "sons/vent.wav", "sons/vent-2.wav", "", "", "", ""}));
}

TEST(ShowExport, MissingFilesAndFilesNotCopiedKeepTheirPath)
{
    const Disk disk{{"/a/x.jpg", "/a/y.jpg", "/s/son.wav"}};
    const Lines show = ShowBuilder({screen("/a/x.jpg", "/s/absent.wav"), screen("absent.bmp", "/s/son.wav"),
                                    screen("absent.bmp"), screen("/a/y.jpg")})
                           .lines();
    const ExportPlan plan = planExport(show, disk);
    EXPECT_EQ(plan.missing, (std::vector<std::string>{"/s/absent.wav", "absent.bmp"}));
    ASSERT_EQ(plan.files.size(), 3u);
    EXPECT_EQ(plan.files[0].storedPath, "/a/x.jpg");
    // The second file (the sound) failed to copy: its screen keeps its path.
    const Lines copied = copiedLines(plan, show, [](size_t file) { return file != 1; });
    EXPECT_EQ(valuesOf(copied, Field::Picture),
              (std::vector<std::string>{"images/x.jpg", "absent.bmp", "absent.bmp", "images/y.jpg"}));
    EXPECT_EQ(valuesOf(copied, Field::Sound), (std::vector<std::string>{"/s/absent.wav", "/s/son.wav", "", ""}));
    EXPECT_EQ(copiedLines(plan, show, [](size_t) { return false; }), show);
}

TEST(ShowExport, OnlyThePathLinesOfScreensChangeAndTheRestStaysByteForByte)
{
    const Disk disk{{"/a/x.jpg"}};
    const Lines show =
        ShowBuilder()
            .other({"en-tête libre \xe9t\xe9", "PICTURE /a/x.jpg", ""})
            .block(0, screen("/a/x.jpg", "/a/x.jpg")) // a picture used as a sound goes to both folders
            .other({"  notes \r de fin", "<BLOC0001>", "TITLE t",
                    "PICTUR? /a/x.jpg", // the value starts at the 9th character, whatever the key
                    "SOUND /a/x.jpg" + std::string(300, ' ')}) // 255 characters are read, blanks and all: no such file
            .lines();
    const ExportPlan plan = planExport(show, disk);
    Lines expected = show;
    expected[5] = "PICTURE images/x.jpg";
    expected[6] = "SOUND sons/x.jpg";
    expected[12] = "PICTUR? images/x.jpg";
    EXPECT_EQ(plan.missing, (std::vector<std::string>{"/a/x.jpg" + std::string(247, ' ')}));
    EXPECT_EQ(copiedLines(plan, show, kAll), expected);
}

// Each file keeps its own name on the disk ("/" alone parts folders there),
// shortened, extension kept, only where the copy's path would pass what a
// show holds (255 characters) or the name what a file system takes (255
// bytes of UTF-8).
TEST(ShowExport, TheCopyKeepsTheFilesOwnNameShortenedOnlyToFit)
{
    const std::string n244 = std::string(244, 'n'), n247 = std::string(247, 'n');
    const std::string e130 = std::string(130, '\xe9'); // two bytes each on the disk
    const struct {
        std::string stored, target;
    } cases[] = {
        {"/a/Capture 12:30:45.png", "images/Capture 12:30:45.png"},
        {"/a/avant\\apr\xe8s.jpg", "images/avant\\apr\xe8s.jpg"},
        {"/a/photo.jpg ", "images/photo.jpg "},
        {"/a/" + n244 + ".jpg", "images/" + n244 + ".jpg"},                    // exactly 255
        {"/b/" + n244 + ".jpg", "images/" + std::string(242, 'n') + "-2.jpg"}, // its number fits too
        {"/a/" + n247 + ".jpeg", "images/" + std::string(243, 'n') + ".jpeg"},
        {"/a/" + e130 + ".png", "images/" + std::string(125, '\xe9') + ".png"}, // 254 bytes on the disk
        {"/a/" + e130 + "b.png", "images/" + std::string(124, '\xe9') + "-2.png"},
    };
    Disk disk;
    std::vector<ShowScreen> screens;
    for (const auto& c : cases) {
        disk.files.insert(c.stored);
        screens.push_back(screen(c.stored));
    }
    const std::string absurd = "/a/x." + std::string(250, 'e'); // not even its extension fits
    disk.files.insert(absurd);
    screens.push_back(screen(absurd));
    const ExportPlan plan = planExport(ShowBuilder(screens).lines(), disk);
    ASSERT_EQ(plan.files.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(plan.files[i].target, cases[i].target) << cases[i].stored;
    EXPECT_EQ(plan.unfit, std::vector<std::string>{absurd});
}

// A line whose file is not copied takes the path the caller gives for it
// (the window layer: an absolute one), so that a relative path can never
// name another file of the copy.
TEST(ShowExport, LinesOfFilesNotCopiedTakeTheKeptPath)
{
    const Disk disk{{"/show/images/a.jpg", "/b/a.jpg"}};
    const Lines show =
        ShowBuilder({screen("/b/a.jpg"), screen("images/absent.jpg", "sons/absent.wav"), screen("images/a.jpg")})
            .lines();
    const ExportPlan plan = planExport(show, disk);
    const auto kept = [](const std::string& stored) { return stored[0] == '/' ? stored : "/show/" + stored; };
    const Lines copied = copiedLines(
        plan, show, [](size_t file) { return file == 0; }, kept);
    EXPECT_EQ(valuesOf(copied, Field::Picture),
              (std::vector<std::string>{"images/a.jpg", "/show/images/absent.jpg", "/show/images/a.jpg"}));
    EXPECT_EQ(valuesOf(copied, Field::Sound), (std::vector<std::string>{"", "/show/sons/absent.wav", ""}));
}

TEST(ShowExport, APictureMayTakeAnotherExtensionAndItsNameStillClashesRight)
{
    const Disk disk{{"/a/carte.bmp", "/b/carte.png", "/a/photo.jpg", "/a/son.wav"}};
    const Lines show =
        ShowBuilder({screen("/a/carte.bmp", "/a/son.wav"), screen("/b/carte.png"), screen("/a/photo.jpg")}).lines();
    std::vector<std::string> asked;
    const ExportPlan plan = planExport(show, disk, [&](const std::string& source, const std::string& extension) {
        asked.push_back(source);
        return extension == "bmp" ? std::string("png") : extension;
    });
    EXPECT_EQ(asked,
              (std::vector<std::string>{"/a/carte.bmp", "/b/carte.png", "/a/photo.jpg"})); // sounds are not asked
    EXPECT_EQ(targets(plan),
              (std::vector<std::string>{"/a/carte.bmp -> images/carte.png", "/a/son.wav -> sons/son.wav",
                                        "/b/carte.png -> images/carte-2.png", "/a/photo.jpg -> images/photo.jpg"}));
}
