#include "core/shell/FileIcons.h"
#include "core/shell/tests/TempFolder.h"
#include "platform/ui/shell/SystemImageList.h"
#include "platform/ui/testkit/UiTest.h"

#include <QImage>

#include <chrono>
#include <cstdint>
#include <future>
#include <set>
#include <thread>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

void PutLe(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

struct SolidImage {
    int size;
    QRgb colour;
};

// An icon file with one opaque 32-bit image per entry, written byte by byte:
// the directory, then each image as a bitmap header, bottom-up BGRA rows and
// an all-opaque AND mask.
std::string IconFileBytes(const std::vector<SolidImage>& images)
{
    std::vector<std::string> bodies;
    for (const SolidImage& image : images) {
        std::string body;
        PutLe(body, 40, 4);
        PutLe(body, static_cast<std::uint32_t>(image.size), 4);
        PutLe(body, static_cast<std::uint32_t>(image.size * 2), 4); // colour rows and mask rows
        PutLe(body, 1, 2);
        PutLe(body, 32, 2);
        for (int i = 0; i < 6; ++i)
            PutLe(body, 0, 4);
        for (int p = 0; p < image.size * image.size; ++p) {
            body += static_cast<char>(qBlue(image.colour));
            body += static_cast<char>(qGreen(image.colour));
            body += static_cast<char>(qRed(image.colour));
            body += static_cast<char>(0xFF);
        }
        const int maskStride = (image.size + 31) / 32 * 4;
        body.append(static_cast<std::size_t>(maskStride * image.size), '\0');
        bodies.push_back(std::move(body));
    }
    std::string file;
    PutLe(file, 0, 2);
    PutLe(file, 1, 2);
    PutLe(file, static_cast<std::uint32_t>(images.size()), 2);
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        file += static_cast<char>(images[i].size);
        file += static_cast<char>(images[i].size);
        PutLe(file, 0, 2);
        PutLe(file, 1, 2);
        PutLe(file, 32, 2);
        PutLe(file, static_cast<std::uint32_t>(bodies[i].size()), 4);
        PutLe(file, offset, 4);
        offset += static_cast<std::uint32_t>(bodies[i].size());
    }
    for (const std::string& body : bodies)
        file += body;
    return file;
}

QRgb Opaque(const QImage& image, int x, int y) { return image.pixel(x, y) | 0xFF000000u; }

using SystemIcons = ui::test::UiTest;

TEST_F(SystemIcons, ListsHoldEachIndexInBothSizes)
{
    const ui::ImageList* small = GetSystemImageList(true);
    const ui::ImageList* large = GetSystemImageList(false);
    ASSERT_NE(small, nullptr);
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(small->GetImageSize().cx, 16);
    EXPECT_EQ(small->GetImageSize().cy, 16);
    EXPECT_EQ(large->GetImageSize().cx, 32);
    EXPECT_EQ(large->GetImageSize().cy, 32);

    const int generic = GetGenericFileIconIndex();
    const int jpeg = ui::shell::IconIndexForName(u"holiday.jpg");
    const int text = ui::shell::IconIndexForName(u"notes.txt");
    EXPECT_NE(jpeg, text);
    EXPECT_NE(jpeg, generic);
    for (int index : {generic, jpeg, text}) {
        EXPECT_EQ(small->Image(index).size(), QSize(16, 16)) << index;
        EXPECT_EQ(large->Image(index).size(), QSize(32, 32)) << index;
    }
    EXPECT_EQ(small->GetImageCount(), large->GetImageCount());
}

TEST_F(SystemIcons, IndexesStayForTheLifeOfTheProcess)
{
    const int generic = GetGenericFileIconIndex();
    const int jpeg = ui::shell::IconIndexForName(u"a.jpg");
    const QImage jpegImage = GetSystemImageList(true)->Image(jpeg);
    const int count = GetSystemImageList(true)->GetImageCount();

    // Asking again, or by another name of the same type, adds nothing.
    EXPECT_EQ(GetGenericFileIconIndex(), generic);
    EXPECT_EQ(ui::shell::IconIndexForName(u"other.JPG"), jpeg);
    EXPECT_EQ(ui::shell::IconIndexForName(u"/no/such/folder/b.jpeg"), jpeg);
    EXPECT_EQ(GetSystemImageList(true)->GetImageCount(), count);

    // New types go to the end; the images already there do not move.
    const int png = ui::shell::IconIndexForName(u"c.png");
    EXPECT_EQ(png, count);
    EXPECT_EQ(GetSystemImageList(true)->Image(jpeg), jpegImage);
    EXPECT_EQ(GetSystemImageList(false)->GetImageCount(), count + 1);
}

TEST_F(SystemIcons, WorkerThreadsGetTheSameIndexesAndTheWindowThreadDrawsThem)
{
    const std::u16string names[] = {u"a.tiff", u"b.TIFF", u"report.pdf", u"clip.mkv", u"notes.md"};
    constexpr int kThreads = 8;
    std::vector<std::future<std::vector<int>>> workers;
    for (int t = 0; t < kThreads; ++t) {
        workers.push_back(std::async(std::launch::async, [&names] {
            std::vector<int> indexes{GetGenericFileIconIndex(), GetGenericFolderIconIndex()};
            for (const std::u16string& name : names)
                indexes.push_back(ui::shell::IconIndexForName(name));
            return indexes;
        }));
    }
    const std::vector<int> first = workers.front().get();
    for (int t = 1; t < kThreads; ++t)
        EXPECT_EQ(workers[t].get(), first) << t;
    // file, folder, tiff, TIFF, pdf, mkv, md
    EXPECT_EQ(first[2], first[3]);
    const std::set<int> distinct(first.begin(), first.end());
    EXPECT_EQ(distinct.size(), first.size() - 1);

    const ui::ImageList* small = GetSystemImageList(true);
    EXPECT_GT(small->GetImageCount(), *distinct.rbegin());
    for (const int index : distinct)
        EXPECT_EQ(small->Image(index).size(), QSize(16, 16)) << index;
}

TEST_F(SystemIcons, FilesOnDiskByWhatTheyAre)
{
    TempFolder dir;
    fs::create_directories(dir.Path() / "album.jpg");
    const fs::path png = dir.Write("scan", std::string("\x89PNG\r\n\x1A\n", 8) + std::string(32, '\0'));
    EXPECT_EQ(ui::shell::IconIndexForFile(dir.Path() / "album.jpg"), GetGenericFolderIconIndex());
    EXPECT_EQ(ui::shell::IconIndexForFile(png), ui::shell::IconIndexForName(u"x.png"));
    EXPECT_EQ(ui::shell::IconIndexForFile(dir.Path() / "missing.jpg"), ui::shell::IconIndexForName(u"x.jpg"));
    EXPECT_NE(GetGenericFolderIconIndex(), GetGenericFileIconIndex());
}

using FileIcon = ui::test::UiTest;

TEST_F(FileIcon, IconFileImagesByIndexAtTheAskedSize)
{
    TempFolder dir;
    const QRgb red = qRgb(220, 20, 30);
    const QRgb blue = qRgb(10, 40, 200);
    const fs::path file = dir.Write("camera.ico", IconFileBytes({{16, red}, {32, blue}}));

    const struct {
        int index;
        bool large;
        QRgb centre;
        bool transparentCorner; // a smaller image is centred, not stretched
    } cases[] = {
        {0, false, red, false},
        {1, true, blue, false},
        {1, false, blue, false},
        {0, true, red, true},
    };
    for (const auto& c : cases) {
        const ui::Icon icon = ExtractFileIcon(file, c.index, c.large);
        const int size = c.large ? 32 : 16;
        ASSERT_FALSE(icon.IsNull()) << c.index << c.large;
        const QImage image = icon.ExactImage(size, size);
        ASSERT_FALSE(image.isNull()) << c.index << c.large;
        EXPECT_EQ(icon.Sizes().size(), 1u);
        EXPECT_EQ(Opaque(image, size / 2, size / 2), c.centre) << c.index << c.large;
        EXPECT_EQ(qAlpha(image.pixel(0, 0)) == 0, c.transparentCorner) << c.index << c.large;
    }
    EXPECT_TRUE(ExtractFileIcon(file, 2, true).IsNull());
    EXPECT_TRUE(ExtractFileIcon(file, -1, true).IsNull());
}

TEST_F(FileIcon, DamagedOrForeignFilesGiveNoIcon)
{
    TempFolder dir;
    const std::string whole = IconFileBytes({{32, qRgb(1, 2, 3)}});
    const struct {
        std::string name;
        std::string content;
    } cases[] = {
        {"cut.ico", whole.substr(0, 40)},
        {"empty.ico", ""},
        {"lying.ico", std::string("\0\0\1\0\x09\0", 6) + std::string(20, '\xFF')}, // nine images, none there
        {"photo.jpg", "not a picture"},
        {"notes.txt", "plain text"},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(ExtractFileIcon(dir.Write(c.name, c.content), 0, true).IsNull()) << c.name;
    EXPECT_TRUE(ExtractFileIcon(dir.Path() / "missing.ico", 0, true).IsNull());
}

TEST_F(FileIcon, LinkEntryIconFromAnImageFile)
{
    TempFolder dir;
    QImage picture(48, 48, QImage::Format_ARGB32);
    picture.fill(qRgb(0, 160, 60));
    const fs::path png = dir.Path() / "app.png";
    ASSERT_TRUE(picture.save(QString::fromStdString(png.string())));

    const fs::path link = dir.Write("viewer.desktop", "[Desktop Entry]\nType=Application\nName=Viewer\nIcon=" +
                                                          png.string() + "\n");
    const ui::Icon large = ExtractFileIcon(link, 0, true);
    ASSERT_FALSE(large.IsNull());
    const QImage image = large.ExactImage(32, 32);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(Opaque(image, 0, 0), qRgb(0, 160, 60)); // shrunk to fill the square
    EXPECT_FALSE(ExtractFileIcon(link, 0, false).ExactImage(16, 16).isNull());
    EXPECT_TRUE(ExtractFileIcon(link, 1, true).IsNull()); // a link entry has one icon

    const struct {
        std::string name;
        std::string icon;
    } refused[] = {
        {"device.desktop", "/dev/zero"},
        {"climbing.desktop", "../app.png"},         // neither a theme name nor an absolute path
        {"missing.desktop", dir.Path().string() + "/gone.png"},
        {"none.desktop", ""},
    };
    for (const auto& c : refused) {
        const fs::path entry = dir.Write(c.name, "[Desktop Entry]\nType=Application\nIcon=" + c.icon + "\n");
        EXPECT_TRUE(ExtractFileIcon(entry, 0, true).IsNull()) << c.name;
    }
}

TEST_F(FileIcon, LinkEntryNamingAPipeIsNotRead)
{
    // Opening a pipe for reading waits for a writer. Should extraction ever
    // open it, a watchdog plays the writer so the test ends, and says so.
    TempFolder dir;
    const fs::path pipe = dir.Path() / "icon.png";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const fs::path entry = dir.Write("pipe.desktop", "[Desktop Entry]\nType=Application\nIcon=" + pipe.string() + "\n");

    std::promise<void> done;
    std::future<void> finished = done.get_future();
    bool watchdogOpenedThePipe = false;
    std::thread watchdog([&] {
        if (finished.wait_for(std::chrono::seconds(5)) == std::future_status::ready)
            return;
        const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
        watchdogOpenedThePipe = fd >= 0;
        if (fd >= 0)
            ::close(fd);
    });
    const bool isNull = ExtractFileIcon(entry, 0, true).IsNull();
    done.set_value();
    watchdog.join();
    EXPECT_TRUE(isNull);
    EXPECT_FALSE(watchdogOpenedThePipe);
}

} // namespace
