/*
 * Maps a temporary file into memory, asks for its pages to be released, and checks how much stays
 * resident and that the content is intact. Releasing goes by path and returns the bytes given
 * back.
 */
#include "runtime/io/MappedPages.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace {

constexpr size_t kSize = 4 << 20;

struct MappedFile {
    testsupport::TempFolder folder;
    std::filesystem::path path = folder / "face.ttf";
    char* data = nullptr;
    explicit MappedFile(int prot) {
        std::string bytes(kSize, '\0');
        for (size_t i = 0; i < kSize; ++i) bytes[i] = char('a' + i % 26);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // it is mapped.
        std::ofstream(path, std::ios::binary) << bytes;
        int fd = open(path.c_str(), O_RDONLY);  // a private mapping may be written whatever the file allows
        data = static_cast<char*>(mmap(nullptr, kSize, prot, MAP_PRIVATE, fd, 0));
        close(fd);
    }
    ~MappedFile() { munmap(data, kSize); }
    long readAll() const {
        long sum = 0;
        // Steps of 512 bytes touch every page, and volatile keeps the reads from being optimised
        // away.
        for (size_t i = 0; i < kSize; i += 512) sum += static_cast<volatile char*>(data)[i];
        return sum;
    }
};

TEST(MappedPages, AReadOnlyMappingGivesItsPagesBackAndReadsTheSameAfter) {
    MappedFile f(PROT_READ);
    ASSERT_NE(f.data, MAP_FAILED);
    const long sum = f.readAll();
    EXPECT_GE(rt::io::residentMappedBytes(f.path), long(kSize) * 9 / 10);
    EXPECT_EQ(rt::io::releaseMappedPages({f.path}), long(kSize));
    EXPECT_LT(rt::io::residentMappedBytes(f.path), long(kSize) / 10);
    EXPECT_EQ(f.readAll(), sum);
    // The last index is 4194303, which leaves 9 modulo 26, so the byte is 'j'.
    EXPECT_EQ(f.data[kSize - 1], char('a' + (kSize - 1) % 26));
}

TEST(MappedPages, AWritableMappingAndOtherFilesKeepTheirPages) {
    MappedFile written(PROT_READ | PROT_WRITE);
    ASSERT_NE(written.data, MAP_FAILED);
    written.data[0] = '!';  // a private copy of the page: handing it back would lose it
    MappedFile other(PROT_READ);
    ASSERT_NE(other.data, MAP_FAILED);
    EXPECT_GT(other.readAll(), 0);
    // The first path is mapped but writable and the second is not mapped, so nothing is released.
    EXPECT_EQ(rt::io::releaseMappedPages({written.path, "/no/such/face.ttf"}), 0);
    EXPECT_EQ(written.data[0], '!');
    EXPECT_GE(rt::io::residentMappedBytes(other.path), long(kSize) * 9 / 10);
}

}  // namespace
