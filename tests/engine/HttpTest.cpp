#include "engine/Http.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>
#include <random>
#include <thread>

#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "engine/MainThreadDispatcher.h"

namespace engine {
namespace {

constexpr std::chrono::seconds kWorkerWait{10};

// The first bytes of a PNG: signature and the IHDR chunk of a 3 x 2 image.
const std::vector<std::uint8_t> kPngHeader = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13,
                                              'I',  'H', 'D', 'R', 0,    0,    0,    3,    0, 0, 0, 2,
                                              8,    6,   0,   0,   0,    0,    0,    0,    0};
// SOI, an APP0 segment to skip, then a baseline frame header of a 5 x 2 image.
const std::vector<std::uint8_t> kJpegHeader = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x06, 'J',  'F',  'I', 'F',
                                               0xFF, 0xFF, 0xC0, 0x00, 0x11, 0x08, 0x00, 0x02, 0x00, 0x05};

std::string AsString(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// A port on which nobody listens: bound once to learn a free number, then closed.
int UnusedPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);
  return ntohs(address.sin_port);
}

class HttpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MainThreadDispatcher::Instance().Discard();
    mServer.Get("/text", [](const httplib::Request&, httplib::Response& response) {
      response.set_content("namaste", "text/plain");
    });
    mServer.Get("/status/(\\d+)", [](const httplib::Request& request, httplib::Response& response) {
      response.status = std::stoi(request.matches[1]);
      response.set_content("error page", "text/plain");
    });
    mServer.Get("/moved", [](const httplib::Request&, httplib::Response& response) { response.set_redirect("/text"); });
    mServer.Get("/image.png", [](const httplib::Request&, httplib::Response& response) {
      response.set_content(AsString(kPngHeader), "image/png");
    });
    mServer.Get("/image.jpg", [](const httplib::Request&, httplib::Response& response) {
      response.set_content(AsString(kJpegHeader), "image/jpeg");
    });
    mPort = mServer.bind_to_any_port("127.0.0.1");
    ASSERT_GT(mPort, 0);
    mServerThread = std::thread([this] { mServer.listen_after_bind(); });
    // stop() only works on a running server; the listening socket already
    // queues connections, so this wait only guards the tear-down.
    const auto deadline = std::chrono::steady_clock::now() + kWorkerWait;
    while (!mServer.is_running() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  }

  void TearDown() override {
    mHttp.Shutdown();
    mServer.stop();
    mServerThread.join();
    MainThreadDispatcher::Instance().Discard();
  }

  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(mPort) + path; }

  enum class Kind { Text, Bytes, Image };

  // Runs one request the way a frame would: the workers finish, then the
  // main thread runs what they posted.
  std::optional<HttpResponse> Fetch(const std::string& url, Kind kind = Kind::Text) {
    std::optional<HttpResponse> result;
    auto done = [&result](const HttpResponse& response) { result = response; };
    switch (kind) {
      case Kind::Text: mHttp.GetText(url, done); break;
      case Kind::Bytes: mHttp.GetBytes(url, done); break;
      case Kind::Image: mHttp.GetImage(url, done); break;
    }
    EXPECT_TRUE(mHttp.WaitUntilIdle(kWorkerWait));
    MainThreadDispatcher::Instance().RunPending();
    return result;
  }

  httplib::Server mServer;
  std::thread mServerThread;
  int mPort = 0;
  Http mHttp;
};

TEST_F(HttpTest, CompletionRunsOnTheMainThreadOnlyWhenTheFrameRunsPendingWork) {
  std::optional<HttpResponse> result;
  std::thread::id callbackThread;
  mHttp.GetText(Url("/text"), [&](const HttpResponse& response) {
    result = response;
    callbackThread = std::this_thread::get_id();
  });
  ASSERT_TRUE(mHttp.WaitUntilIdle(kWorkerWait));
  EXPECT_FALSE(result.has_value());  // the worker is done, but nothing ran yet
  EXPECT_TRUE(MainThreadDispatcher::Instance().HasPending());

  EXPECT_EQ(MainThreadDispatcher::Instance().RunPending(), 1);
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(callbackThread, std::this_thread::get_id());
  EXPECT_TRUE(result->success);
  EXPECT_EQ(result->statusCode, 200);
  EXPECT_EQ(result->Text(), "namaste");
  EXPECT_EQ(result->error, "");
  EXPECT_EQ(result->url, Url("/text"));
}

TEST_F(HttpTest, SuccessfulRequestsOfEveryKind) {
  struct Case {
    std::string path;
    Kind kind;
    std::string body;
  };
  const std::vector<Case> cases = {
      {"/text", Kind::Text, "namaste"},
      {"/text", Kind::Bytes, "namaste"},
      {"/moved", Kind::Text, "namaste"},  // the redirect is followed
      {"/image.png", Kind::Bytes, AsString(kPngHeader)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const auto response = Fetch(Url(c.path), c.kind);
    ASSERT_TRUE(response.has_value());
    EXPECT_TRUE(response->success);
    EXPECT_EQ(response->statusCode, 200);
    EXPECT_EQ(response->Text(), c.body);
  }
}

TEST_F(HttpTest, ErrorStatusIsAFailureWithTheStatusAndBody) {
  for (const int status : {404, 500, 301 /* a redirect without an address */}) {
    SCOPED_TRACE(status);
    ScopedLogCapture log;
    const auto response = Fetch(Url("/status/" + std::to_string(status)));
    ASSERT_TRUE(response.has_value());
    EXPECT_FALSE(response->success);
    EXPECT_EQ(response->statusCode, status);
    EXPECT_EQ(response->error, "HTTP status " + std::to_string(status));
    EXPECT_EQ(response->Text(), "error page");
    EXPECT_TRUE(log.Contains("failed: HTTP status " + std::to_string(status)));
  }
}

TEST_F(HttpTest, RefusedConnectionIsAFailureWithoutStatus) {
  ScopedLogCapture log;
  const std::string url = "http://127.0.0.1:" + std::to_string(UnusedPort()) + "/text";
  const auto response = Fetch(url);
  ASSERT_TRUE(response.has_value());
  EXPECT_FALSE(response->success);
  EXPECT_EQ(response->statusCode, 0);
  EXPECT_FALSE(response->error.empty());
  EXPECT_TRUE(response->body.empty());
  EXPECT_TRUE(log.Contains("Http: GET " + url + " failed"));
}

TEST_F(HttpTest, ImagesCarryTheirSizeAndTheirBytes) {
  struct Case {
    std::string path;
    ImageFormat format;
    int width;
    int height;
    const std::vector<std::uint8_t>* bytes;
  };
  const std::vector<Case> cases = {
      {"/image.png", ImageFormat::Png, 3, 2, &kPngHeader},
      {"/image.jpg", ImageFormat::Jpeg, 5, 2, &kJpegHeader},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const auto response = Fetch(Url(c.path), Kind::Image);
    ASSERT_TRUE(response.has_value());
    EXPECT_TRUE(response->success);
    EXPECT_EQ(response->image.format, c.format);
    EXPECT_EQ(response->image.width, c.width);
    EXPECT_EQ(response->image.height, c.height);
    EXPECT_EQ(response->body, *c.bytes);
    EXPECT_TRUE(response->pixelsRgba.empty());  // no decoder installed
  }
  const auto notAnImage = Fetch(Url("/text"), Kind::Image);
  ASSERT_TRUE(notAnImage.has_value());
  EXPECT_FALSE(notAnImage->success);
  EXPECT_EQ(notAnImage->error, "not a PNG or JPEG image");
}

TEST_F(HttpTest, InstalledImageDecoderRunsOnTheWorker) {
  std::thread::id decoderThread;
  mHttp.SetImageDecoder([&decoderThread](HttpResponse& image) {
    decoderThread = std::this_thread::get_id();
    image.pixelsRgba.assign(static_cast<size_t>(image.image.width * image.image.height * 4), 0xAB);
    return image.image.format == ImageFormat::Png;  // pretend JPEG decoding fails
  });
  const auto png = Fetch(Url("/image.png"), Kind::Image);
  ASSERT_TRUE(png.has_value());
  EXPECT_TRUE(png->success);
  EXPECT_EQ(png->pixelsRgba.size(), 3u * 2u * 4u);
  EXPECT_NE(decoderThread, std::this_thread::get_id());

  const auto jpeg = Fetch(Url("/image.jpg"), Kind::Image);
  ASSERT_TRUE(jpeg.has_value());
  EXPECT_FALSE(jpeg->success);
  EXPECT_EQ(jpeg->error, "the image could not be decoded");
  EXPECT_TRUE(jpeg->pixelsRgba.empty());
}

TEST_F(HttpTest, FileAddressesWork) {
  const auto file = std::filesystem::temp_directory_path() /
                    ("trivora-http-" + std::to_string(::getpid()) + "-" + std::to_string(std::random_device{}()));
  ASSERT_TRUE(AtomicFile::Write(file, "{\"version\": 3}"));
  const auto present = Fetch("file://" + file.string());
  std::filesystem::remove(file);
  ASSERT_TRUE(present.has_value());
  EXPECT_TRUE(present->success);
  EXPECT_EQ(present->Text(), "{\"version\": 3}");

  const auto absent = Fetch("file://" + file.string());
  ASSERT_TRUE(absent.has_value());
  EXPECT_FALSE(absent->success);
  EXPECT_FALSE(absent->error.empty());
}

TEST_F(HttpTest, QueryStringsNeverReachTheLog) {
  ScopedLogCapture log;
  const auto response = Fetch(Url("/text?auth=SECRET-TOKEN&x=1"));
  ASSERT_TRUE(response.has_value());
  EXPECT_TRUE(response->success);
  EXPECT_TRUE(log.Contains("Http: GET " + Url("/text") + " -> 200"));
  EXPECT_FALSE(log.Contains("SECRET-TOKEN"));
}

TEST_F(HttpTest, NoCompletionRunsAfterShutdown) {
  bool called = false;
  mHttp.GetText(Url("/text"), [&called](const HttpResponse&) { called = true; });
  ASSERT_TRUE(mHttp.WaitUntilIdle(kWorkerWait));
  mHttp.Shutdown();
  MainThreadDispatcher::Instance().RunPending();
  EXPECT_FALSE(called);

  ScopedLogCapture log;
  mHttp.GetText(Url("/text"), [&called](const HttpResponse&) { called = true; });
  EXPECT_TRUE(mHttp.WaitUntilIdle(kWorkerWait));
  MainThreadDispatcher::Instance().RunPending();
  EXPECT_FALSE(called);
  EXPECT_TRUE(log.Contains("refused: the client has shut down"));
}

TEST(HttpAddressForLog, DropsCredentialsQueryAndFragment) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"https://example.com/a/b.json", "https://example.com/a/b.json"},
      {"https://example.com/a?key=secret", "https://example.com/a"},
      {"https://example.com/a#part", "https://example.com/a"},
      {"https://user:pass@example.com:8080/a?x", "https://example.com:8080/a"},
      {"https://example.com?x=1", "https://example.com"},
      {"file:///tmp/quizData.json", "file:///tmp/quizData.json"},
      {"mailto:someone@example.com?subject=Hi", "mailto:someone@example.com"},
  };
  for (const auto& [url, expected] : cases) EXPECT_EQ(Http::AddressForLog(url), expected) << url;
}

TEST(HttpImageSize, ReadsPngAndJpegHeadersAndRefusesTheRest) {
  std::vector<std::uint8_t> truncatedPng(kPngHeader.begin(), kPngHeader.begin() + 20);
  std::vector<std::uint8_t> zeroWidthPng = kPngHeader;
  zeroWidthPng[19] = 0;
  std::vector<std::uint8_t> truncatedJpeg(kJpegHeader.begin(), kJpegHeader.begin() + 16);
  std::vector<std::uint8_t> progressiveJpeg = kJpegHeader;
  progressiveJpeg[12] = 0xC2;
  std::vector<std::uint8_t> huffmanTableOnly = kJpegHeader;
  huffmanTableOnly[12] = 0xC4;  // a DHT segment, not a frame header
  std::vector<std::uint8_t> paddedJpeg = kJpegHeader;
  paddedJpeg.insert(paddedJpeg.begin() + 10, {0xFF, 0xFF});  // fill bytes before a marker
  const std::vector<std::uint8_t> text = {'<', 'h', 't', 'm', 'l', '>'};

  struct Case {
    const char* name;
    const std::vector<std::uint8_t>* bytes;
    ImageFormat format;
    int width;
    int height;
  };
  const std::vector<Case> cases = {
      {"png", &kPngHeader, ImageFormat::Png, 3, 2},
      {"jpeg", &kJpegHeader, ImageFormat::Jpeg, 5, 2},
      {"progressive jpeg", &progressiveJpeg, ImageFormat::Jpeg, 5, 2},
      {"jpeg with fill bytes", &paddedJpeg, ImageFormat::Jpeg, 5, 2},
      {"truncated png", &truncatedPng, ImageFormat::Unknown, 0, 0},
      {"zero width png", &zeroWidthPng, ImageFormat::Unknown, 0, 0},
      {"truncated jpeg", &truncatedJpeg, ImageFormat::Unknown, 0, 0},
      {"jpeg without frame", &huffmanTableOnly, ImageFormat::Unknown, 0, 0},
      {"text", &text, ImageFormat::Unknown, 0, 0},
  };
  for (const Case& c : cases) {
    const ImageSize size = Http::ReadImageSize(*c.bytes);
    EXPECT_EQ(size.format, c.format) << c.name;
    EXPECT_EQ(size.width, c.width) << c.name;
    EXPECT_EQ(size.height, c.height) << c.name;
  }
}

}  // namespace
}  // namespace engine
