// Sealing and unsealing throughput against the floor of the same run: raw
// deflate of the same bytes plus Blowfish over the compressed size (inflate plus
// Blowfish for unsealing). Prints one line per figure.
#include "store/ContainerCodec.h"
#include "store/SealKey.h"

#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kGoal = 1.20;
constexpr size_t kPage = 1024;

// Deterministic bytes laid out like database pages: a small header, rows of
// words and numbers growing from the front, zeroed free space, and a run of
// repeated index cells at the back.
std::vector<uint8_t> DatabaseImage(size_t size)
{
    static const char* const kWords[] = {
        "scan",
        "registry",
        "startup",
        "cache",
        "cookie",
        "history",
        "temp",
        "folder",
        "program",
        "service",
        "update",
        "optimizer",
        "C:\\Program Files\\",
        "http://www.",
        ".co.kr/",
        "index.html",
        "error",
        "ok",
        "deleted",
        "restored",
    };
    std::vector<uint8_t> out(size, 0);
    uint32_t x = 20240115;
    auto next = [&x] {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        return x;
    };
    for (size_t page = 0; page < size; page += kPage)
    {
        uint8_t* p = out.data() + page;
        const size_t len = std::min(kPage, size - page);
        p[0] = 0x0D;
        p[1] = uint8_t(page >> 10);
        p[2] = uint8_t(page >> 18);
        const size_t rows = 300 + next() % 500;
        size_t at = 8;
        while (at < std::min(rows, len))
        {
            const char* w = kWords[next() % 20];
            const size_t n = std::min(std::strlen(w), len - at);
            std::memcpy(p + at, w, n);
            at += n;
            if (at + 11 < len && next() % 3 == 0)
            {
                at += size_t(std::snprintf(reinterpret_cast<char*>(p + at), 11, "%u", next() % 100000));
            }
        }
        for (size_t i = len - len / 8; i < len; i += 4)
        {
            const uint32_t cell = uint32_t(page / kPage) * 4 + (i & 0x1F);
            std::memcpy(p + i, &cell, std::min<size_t>(4, len - i));
        }
    }
    return out;
}

double Seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// Fastest of reps runs of each of two bodies, taken in turns so that other load
// on the machine falls on both alike. prepareX runs before bodyX, untimed.
template <typename PA, typename A, typename PB, typename B>
void BestOfPair(int reps, PA&& prepareA, A&& bodyA, PB&& prepareB, B&& bodyB, double& bestA, double& bestB)
{
    bestA = bestB = 1e30;
    for (int i = 0; i < reps; ++i)
    {
        prepareA();
        auto t0 = Clock::now();
        bodyA();
        bestA = std::min(bestA, Seconds(t0));

        prepareB();
        t0 = Clock::now();
        bodyB();
        bestB = std::min(bestB, Seconds(t0));
    }
}

size_t RawDeflate(const std::vector<uint8_t>& in, uint8_t* out, size_t room)
{
    z_stream s;
    std::memset(&s, 0, sizeof(s));
    deflateInit2(&s, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    s.next_in = const_cast<Bytef*>(in.data());
    s.avail_in = uInt(in.size());
    s.next_out = out;
    s.avail_out = uInt(room);
    deflate(&s, Z_FINISH);
    const size_t n = s.total_out;
    deflateEnd(&s);
    return n;
}

void RawInflate(const uint8_t* in, size_t size, uint8_t* out, size_t room)
{
    z_stream s;
    std::memset(&s, 0, sizeof(s));
    inflateInit2(&s, -MAX_WBITS);
    s.next_in = const_cast<Bytef*>(in);
    s.avail_in = uInt(size);
    s.next_out = out;
    s.avail_out = uInt(room);
    inflate(&s, Z_FINISH);
    inflateEnd(&s);
}

void Report(const char* what, const std::string& label, size_t bytes, double t, double floor)
{
    const double ratio = t / floor;
    std::printf("%s %s: %.1f MB/s, floor %.1f MB/s, ratio %.2f (goal <= %.2f)%s\n", what, label.c_str(),
                bytes / t / 1e6, bytes / floor / 1e6, ratio, kGoal, ratio <= kGoal ? "" : "  MISSED");
}

bool Run(size_t mib, int reps, const CBlowfish& cipher)
{
    const std::string label = std::to_string(mib) + "MiB";
    const std::vector<uint8_t> data = DatabaseImage(mib << 20);
    ZipFileInfo info;
    info.name = "C:/KWZ/db/Main.db";
    info.dosDate = uint16_t((44 << 9) | (1 << 5) | 15);
    info.dosAttributes = 0x20;

    std::vector<uint8_t> container;
    std::string error;
    bool ok = true;
    const size_t room = deflateBound(nullptr, uLong(data.size()));
    // Outputs are released before each run, outside the timing, on both sides.
    std::unique_ptr<uint8_t[]> floorOut;
    size_t packed = 0;
    double seal = 0;
    double sealFloor = 0;
    BestOfPair(
        reps, [&] { std::vector<uint8_t>().swap(container); },
        [&] { ok = SealPlain(info, data.data(), data.size(), cipher, container, &error) && ok; },
        [&] { floorOut.reset(); },
        [&] {
            floorOut.reset(new uint8_t[room]);
            packed = RawDeflate(data, floorOut.get(), room);
            cipher.EncryptEcb(floorOut.get(), packed);
        },
        seal, sealFloor);
    const std::vector<uint8_t> stream(floorOut.get(), floorOut.get() + packed);

    std::vector<uint8_t> buffer;
    std::vector<ZipEntry> entries;
    std::vector<uint8_t> work;
    double unseal = 0;
    double unsealFloor = 0;
    BestOfPair(
        reps,
        [&] {
            buffer = container;
            entries.clear();
        },
        [&] { ok = UnsealInPlace(buffer, cipher, entries, &error) && ok; },
        [&] {
            work = stream;
            floorOut.reset();
        },
        [&] {
            cipher.DecryptEcb(work.data(), packed);
            floorOut.reset(new uint8_t[data.size()]);
            RawInflate(work.data(), packed, floorOut.get(), data.size());
        },
        unseal, unsealFloor);
    if (!ok || entries.size() != 1 || entries[0].data != data)
    {
        std::fprintf(stderr, "%s: sealing did not round-trip: %s\n", label.c_str(), error.c_str());
        return false;
    }

    std::printf("data %s: container %.2f MiB (%.1f%% of the file)\n", label.c_str(), container.size() / 1048576.0,
                100.0 * container.size() / data.size());
    Report("seal", label, data.size(), seal, sealFloor);
    Report("unseal", label, data.size(), unseal, unsealFloor);
    return true;
}

}  // namespace

int main()
{
    CBlowfish cipher;
    std::string error;
    if (!MakeSealCipher("S1daLXNlYWwta2V5LTAwMDEtdGVzdA", cipher, &error))
    {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const bool ok = Run(4, 15, cipher) && Run(64, 4, cipher);
    return ok ? 0 : 1;
}
