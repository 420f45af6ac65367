// The network, time, file and mail helpers: query parsing, MD5 against RFC 1321's vectors, the
// duration formats, paths kept inside the data folder, and the escaped feedback link.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "services/file_utils.h"
#include "services/main_thread_dispatcher.h"
#include "services/misc_utils.h"
#include "services/network_utils.h"
#include "services/service_config.h"
#include "services/time_utils.h"
#include "support/recording_host.h"

namespace nightwall {
namespace {

namespace fs = std::filesystem;
using VESK::FileUtils;
using VESK::MiscUtils;
using VESK::TimeUtils;

// The query runs from '?' to '#' and splits at both '&' and ';'. A repeated key joins its values
// with a comma (a=1 and a=2 give "1,2"), and a pair splits at its first '=', so b keeps "x=y". A
// bare c is a key with an empty value, the empty piece in "&&" adds nothing, and "=z" counts as
// the key z.
TEST(NetworkUtils, QueryParametersFollowTheSplittingRules) {
    const auto q = NetworkUtils::ParseQueryParameters("https://x.test/p?a=1&a=2;b=x=y&c&&=z#frag");
    EXPECT_EQ(q, (std::map<std::string, std::string>{{"a", "1,2"}, {"b", "x=y"}, {"c", ""}, {"z", ""}}));
    EXPECT_TRUE(NetworkUtils::ParseQueryParameters("https://x.test/p").empty());
    EXPECT_TRUE(NetworkUtils::ParseQueryParameters("https://x.test/p?").empty());
}

TEST(NetworkUtils, Md5MatchesTheRfc1321TestSuite) {
    // Length matters here: MD5 works on 64-byte blocks and pads with at least 9 bytes. The
    // 62-character input fits one block but its padding spills into a second, and the 80-digit
    // input itself crosses the boundary.
    const std::pair<const char*, const char*> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [input, digest] : cases) {
        EXPECT_EQ(NetworkUtils::Md5Sum(input), digest) << input;
        EXPECT_EQ(MiscUtils::MD5(input), digest) << input;
    }
}

TEST(NetworkUtils, TheStateComesFromTheHost) {
    testing_support::RecordingHost host;
    // The context is given the address of a local host, so Clear has to run before this test
    // returns.
    ServiceContext::Set(&host, {}, {});
    NetworkUtils::ResetState();
    EXPECT_EQ(NetworkUtils::NetState(), "wifi");
    host.reachable = false;
    EXPECT_EQ(NetworkUtils::GetNetstate(), "notReachable");
    // No page configured: the check measures the host's state without a request.
    NetworkUtils::ReportNetState();
    host.reachable = true;
    // The host is reachable again, yet the answer stays: GetNetstate returns the held measurement,
    // not the host's present state.
    EXPECT_EQ(NetworkUtils::GetNetstate(), "notReachable");
    ServiceContext::Clear();
    NetworkUtils::ResetState();
    // With no host to ask, the state is this exact spelling; callers comparing the text must use
    // it as it stands.
    EXPECT_EQ(NetworkUtils::NetState(), "unknow");
}

TEST(TimeUtils, DurationFormats) {
    using T = VESK::TIME_FORMAT_TYPE;
    EXPECT_EQ(TimeUtils::GetHHMMSSTimeFormat(3661), "01:01:01");
    // Minutes do not wrap at 60 without an hours field: 3661 = 61 * 60 + 1.
    EXPECT_EQ(TimeUtils::GetMMSSTimeFormat(3661), "61:01");
    // Hours are taken first (3599 / 3600 = 0); the remaining 59 min 59 s then become 60 minutes,
    // with no carry into the hours.
    EXPECT_EQ(TimeUtils::GetHHMMTimeFormat(3599), "00:60");
    EXPECT_EQ(TimeUtils::GetHHMMTimeFormat(7200), "02:00");
    EXPECT_EQ(TimeUtils::GetHHMMSSTimeFormat(0), "00:00:00");
    // A negative duration is shown as zero, so a countdown that has run out never prints a minus
    // sign.
    EXPECT_EQ(TimeUtils::SecondTimeFormatToString(-5, T::HHMMSS), "00:00:00");
    EXPECT_EQ(TimeUtils::SecondTimeFormatToString(0, T::MMSS), "00:00");
    EXPECT_EQ(TimeUtils::SecondTimeFormatToString(0, T::HHMM), "00:00");
    EXPECT_EQ(TimeUtils::SecondTimeFormatToString(59, T::MMSS), "00:59");
    // Two digits are a minimum width: 360000 / 3600 = 100 hours is printed whole.
    EXPECT_EQ(TimeUtils::GetHHMMSSTimeFormat(360000), "100:00:00");
}

TEST(TimeUtils, APinnedClockGivesItsDates) {
    std::tm noon{};
    noon.tm_year = 2026 - 1900;
    // Months count from 0 in std::tm, so 1 is February; GetMonthToday below counts from 1.
    noon.tm_mon = 1;
    noon.tm_mday = 3;
    noon.tm_hour = 12;
    noon.tm_isdst = -1;
    // mktime reads the fields as local time, so the expected dates hold whatever time zone the
    // machine uses.
    const auto at = TimeUtils::Clock::from_time_t(std::mktime(&noon));
    TimeUtils::PinClock(at);
    EXPECT_EQ(TimeUtils::GetDateStrToday(), "20260203");
    EXPECT_EQ(TimeUtils::GetDashedDateToday(), "2026-02-03");
    EXPECT_EQ(TimeUtils::GetYearStrToday(), "2026");
    EXPECT_EQ(TimeUtils::GetMonthToday(), 2);
    // GetLocalCurrentDateSeconds is the local midnight that began the day, 12 hours before the
    // pinned noon.
    EXPECT_EQ(TimeUtils::UTCCurrent() - TimeUtils::GetLocalCurrentDateSeconds(), 12 * 3600);
    EXPECT_EQ(TimeUtils::GetUTCCurrentMilliSecondsTimeStamp(), TimeUtils::UTCCurrent() * 1000);
    EXPECT_EQ(TimeUtils::CalendarDaysSince(TimeUtils::UTCCurrent() - 13 * 3600), 1);  // yesterday 23:00
    // 11 hours back is 01:00 on the same date. Midnights crossed are counted, not 24-hour spans,
    // which is why 13 hours already make one day.
    EXPECT_EQ(TimeUtils::CalendarDaysSince(TimeUtils::UTCCurrent() - 11 * 3600), 0);
    // The pin is static and would carry over into later tests in this process.
    TimeUtils::PinClock(std::nullopt);
}

// Gives each test a scratch root with the data folder one level below it, so a file can lie
// outside the data folder and still be removed with the rest. The process id keeps test processes
// running at the same time apart.
class FileUtilsTest : public ::testing::Test {
protected:
    FileUtilsTest() {
        root = fs::temp_directory_path() / ("nightwall_files_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "data");
        FileUtils::SetRoots(root / "data", root / "assets");
    }
    ~FileUtilsTest() override {
        // The roots are static; they are cleared before the folder they point to is deleted.
        FileUtils::SetRoots({}, {});
        fs::remove_all(root);
    }
    fs::path root;
};

TEST_F(FileUtilsTest, KeysThatWouldLeaveTheFolderAreRefused) {
    for (const char* bad : {"", ".", "..", "../x", "a/b", "a\\b", "/etc/passwd"}) {
        EXPECT_FALSE(FileUtils::IsSafeName(bad)) << bad;
        EXPECT_EQ(FileUtils::GetCachePath(bad), "") << bad;
        EXPECT_FALSE(FileUtils::SaveCache(bad, {1, 2})) << bad;
        EXPECT_FALSE(FileUtils::GetCache(bad)) << bad;
    }
    // The explicit length keeps the zero byte in the name; built from the bare literal, the view
    // would end at "a".
    EXPECT_FALSE(FileUtils::IsSafeName(std::string_view("a\0b", 3)));
    EXPECT_FALSE(FileUtils::Write(root / "outside.bin", {1}));
    // The text of this path begins with the data folder, so a plain prefix comparison would accept
    // it; the ".." has to be resolved first.
    EXPECT_FALSE(FileUtils::Write(root / "data" / ".." / "outside.bin", {1}));
    EXPECT_FALSE(fs::exists(root / "outside.bin"));
    EXPECT_FALSE(FileUtils::Read("/etc/hostname"));
    EXPECT_FALSE(FileUtils::CleanDirectory(root));
    EXPECT_FALSE(FileUtils::IsInsideData(root / "database"));  // a sibling sharing the prefix
}

// Paths were once checked by their text only: a cache folder planted as a symlink took the
// cache's files outside the data folder, and a file symlink was written through.
TEST_F(FileUtilsTest, SymlinksInsideTheFolderLeadNowhereOutside) {
    const fs::path data = root / "data", outside = root / "outside";
    fs::create_directories(outside);
    std::ofstream(outside / "kept.bin") << "kept";
    // "cache" is the folder SaveCache and GetCache use, so the link is in place before their first
    // access.
    fs::create_symlink(outside, data / "cache");
    EXPECT_FALSE(FileUtils::SaveCache("tips.json", {'h', 'i'}));
    EXPECT_FALSE(fs::exists(outside / "tips.json"));
    // kept.bin does exist behind the link, so the empty answer comes from the refusal and not from
    // a missing file.
    EXPECT_FALSE(FileUtils::GetCache("kept.bin"));
    EXPECT_FALSE(FileUtils::CacheExists("kept.bin"));
    EXPECT_FALSE(FileUtils::Read(data / "cache" / "kept.bin"));
    EXPECT_FALSE(FileUtils::MakeDirectory(data / "cache" / "sub"));
    EXPECT_FALSE(FileUtils::CleanDirectory(data / "cache"));
    EXPECT_TRUE(fs::exists(outside / "kept.bin"));
    EXPECT_TRUE(FileUtils::RecursiveListFiles(data).empty()) << "the listing followed the link";

    fs::create_symlink(outside / "kept.bin", data / "link.bin");
    EXPECT_FALSE(FileUtils::Read(data / "link.bin"));
    EXPECT_FALSE(FileUtils::Write(data / "link.bin", {'n', 'e', 'w'}));
    // Reads the target directly, not through FileUtils, to see that the refused write left its
    // bytes alone.
    std::ifstream in(outside / "kept.bin");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "kept");
}

TEST_F(FileUtilsTest, CacheFilesRoundTripAndFoldersListDepthFirst) {
    EXPECT_TRUE(FileUtils::SaveCache("tips.json", {'h', 'i'}));
    EXPECT_TRUE(FileUtils::CacheExists("tips.json"));
    EXPECT_EQ(*FileUtils::GetCache("tips.json"), (FileUtils::Bytes{'h', 'i'}));
    EXPECT_EQ(FileUtils::GetCacheUrl("tips.json"), "file://" + (root / "data" / "cache" / "tips.json").string());
    EXPECT_EQ(FileUtils::GetStreamPath("Locales"), (root / "assets" / "Locales").string());
    const fs::path data = root / "data";
    // Neither b nor b/deep exists yet: Write creates the missing parent folders.
    EXPECT_TRUE(FileUtils::Write(data / "b" / "deep" / "z.bin", {3}));
    EXPECT_TRUE(FileUtils::Write(data / "b" / "y.bin", {2}));
    EXPECT_TRUE(FileUtils::Write(data / "a.bin", {1}));
    const auto files = FileUtils::RecursiveListFiles(data);
    std::vector<std::string> names;
    for (const auto& f : files) names.push_back(f.lexically_relative(data).string());
    // Within a folder the files come before the subfolders, each sorted by name: y.bin precedes
    // deep/z.bin although "deep" sorts before "y". The order of writing plays no part.
    EXPECT_EQ(names, (std::vector<std::string>{"a.bin", "b/y.bin", "b/deep/z.bin", "cache/tips.json"}));
    EXPECT_TRUE(FileUtils::RecursiveListFiles(data / "missing").empty());
    EXPECT_TRUE(FileUtils::CleanDirectory(data / "b"));
    // CleanDirectory empties the folder but keeps it; is_empty would throw if the folder were
    // gone.
    EXPECT_TRUE(fs::is_empty(data / "b"));
    EXPECT_FALSE(FileUtils::Read(data / "b" / "y.bin"));
    EXPECT_EQ(FileUtils::PathCombine({"a", "b", "c.txt"}), "a/b/c.txt");
}

TEST(MiscUtils, TheFeedbackLinkEscapesEveryPart) {
    EXPECT_EQ(MiscUtils::getSupportId("abc"), "abc");
    EXPECT_EQ(MiscUtils::getSupportId("abcdefgh"), "abcde");
    EXPECT_EQ(MiscUtils::getSupportId(""), "");
    EXPECT_EQ(MiscUtils::myEscapeURL("a b+c&d"), "a%20b%2Bc%26d");
    const std::string link =
        MiscUtils::FeedbackLink("help@x.test?cc=evil@y.test", {"Phone & Co", "OS\n1", "pt-BR"}, "ab&cd");
    // rfind with position 0 can match only at the start, so this is a prefix test. The '?' and '='
    // in the address are escaped and cannot begin a header field of their own.
    EXPECT_EQ(link.rfind("mailto:help%40x.test%3Fcc%3Devil%40y.test?subject=Feedback%2FSuggestion%2FNightwall&body=", 0),
              0u)
        << link;
    EXPECT_NE(link.find("Model%3A%20Phone%20%26%20Co"), std::string::npos);
    EXPECT_NE(link.find("Support%20ID%3A%20ab%26cd"), std::string::npos);
    EXPECT_EQ(link.find('\n'), std::string::npos);
    // The one raw '&' separates subject from body, and the one raw '?' starts the fields; those in
    // the inputs must appear as %26 and %3F.
    EXPECT_EQ(std::count(link.begin(), link.end(), '&'), 1);
    EXPECT_EQ(std::count(link.begin(), link.end(), '?'), 1);
}

TEST(MiscUtils, SendEmailOpensTheLinkThroughTheHost) {
    testing_support::RecordingHost host;
    host.device_id = "xyz12345";
    ServiceConfig config;
    config.support_email = "support@nightwall.test";
    ServiceContext::Set(&host, {}, config);
    EXPECT_TRUE(MiscUtils::SendEmail());
    // An assertion that stops the test, because urls[0] is read next.
    ASSERT_EQ(host.urls.size(), 1u);
    EXPECT_EQ(host.urls[0].rfind("mailto:support%40nightwall.test?subject=", 0), 0u);
    EXPECT_NE(host.urls[0].find("Support%20ID%3A%20xyz12"), std::string::npos);
    ServiceContext::Clear();
}

TEST(MainThreadDispatcher, ActionsFromOtherThreadsRunInOrderOnTheCaller) {
    std::vector<int> seen;
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i) MainThreadDispatcher::Enqueue([&seen, i] { seen.push_back(i); });
    });
    // Joining first makes the order certain: the worker's three actions are queued before the one
    // below. Enqueue itself runs nothing, so seen is still empty.
    worker.join();
    EXPECT_TRUE(seen.empty());
    MainThreadDispatcher::Enqueue([&] {
        MainThreadDispatcher::Enqueue([&] { seen.push_back(9); });  // waits for the next turn
    });
    // Four actions run: the worker's three and the outer one. The action queued during this turn
    // is not counted and is left for the next call, so an action that queues itself again cannot
    // keep one turn going forever.
    EXPECT_EQ(MainThreadDispatcher::RunPending(), 4);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(MainThreadDispatcher::RunPending(), 1);
    EXPECT_EQ(seen.back(), 9);
}

}  // namespace
}  // namespace nightwall
