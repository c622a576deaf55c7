// Http over an installed transport (the browser build's Fetch): the answer
// gets the same checks and the same main-thread completion as a libcurl
// transfer, and nothing completes once the client has shut down.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/Http.h"
#include "engine/MainThreadDispatcher.h"

namespace engine {
namespace {

// The first bytes of a PNG: signature and the IHDR chunk of a 3 x 2 image.
const std::vector<std::uint8_t> kPngHeader = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13,
                                              'I',  'H', 'D', 'R', 0,    0,    0,    3,    0, 0, 0, 2};

struct Carried {
  std::string url;
  int timeoutSeconds = 0;
  Http::Arrival arrived;
};

class HttpTransportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MainThreadDispatcher::Instance().Discard();
    mHttp.SetTimeoutSeconds(7);
    mHttp.SetTransport([this](const std::string& url, int timeoutSeconds, Http::Arrival arrived) {
      mCarried.push_back({url, timeoutSeconds, std::move(arrived)});
    });
  }
  void TearDown() override {
    mHttp.Shutdown();
    MainThreadDispatcher::Instance().Discard();
  }

  static HttpResponse Answer(long status, std::vector<std::uint8_t> body, std::string error = "") {
    HttpResponse response;
    response.statusCode = status;
    response.body = std::move(body);
    response.error = std::move(error);
    return response;
  }

  Http mHttp;
  std::vector<Carried> mCarried;
};

TEST_F(HttpTransportTest, TheTransportCarriesTheRequestWithTheClientsTimeout) {
  mHttp.GetText("https://example.invalid/version?key=secret", [](const HttpResponse&) {});
  ASSERT_EQ(mCarried.size(), 1u);
  EXPECT_EQ(mCarried[0].url, "https://example.invalid/version?key=secret");
  EXPECT_EQ(mCarried[0].timeoutSeconds, 7);
}

TEST_F(HttpTransportTest, AnswersCompleteOnTheNextFrameWithTheRequestedAddress) {
  std::optional<HttpResponse> result;
  mHttp.GetText("https://example.invalid/text", [&](const HttpResponse& response) { result = response; });
  ASSERT_EQ(mCarried.size(), 1u);
  mCarried[0].arrived(Answer(200, {'o', 'k'}));
  EXPECT_FALSE(result.has_value());  // posted, not run inside the transport's call
  EXPECT_EQ(MainThreadDispatcher::Instance().RunPending(), 1);
  ASSERT_TRUE(result.has_value());
  EXPECT_TRUE(result->success);
  EXPECT_EQ(result->url, "https://example.invalid/text");
  EXPECT_EQ(result->Text(), "ok");
}

struct StatusCase {
  long status;
  std::string error;  // from the transport: no HTTP answer came
  bool success;
  std::string reason;
};

class HttpTransportStatusTest : public HttpTransportTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(HttpTransportStatusTest, StatusAndTransportErrorsDecideSuccess) {
  const StatusCase& c = GetParam();
  std::optional<HttpResponse> result;
  mHttp.GetBytes("https://example.invalid/x", [&](const HttpResponse& response) { result = response; });
  mCarried.at(0).arrived(Answer(c.status, {'b'}, c.error));
  MainThreadDispatcher::Instance().RunPending();
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->success, c.success);
  EXPECT_EQ(result->error, c.reason);
}

INSTANTIATE_TEST_SUITE_P(Answers, HttpTransportStatusTest,
                         ::testing::Values(StatusCase{200, "", true, ""}, StatusCase{204, "", true, ""},
                                           StatusCase{404, "", false, "HTTP status 404"},
                                           StatusCase{500, "", false, "HTTP status 500"},
                                           StatusCase{301, "", false, "HTTP status 301"},
                                           StatusCase{0, "timed out", false, "timed out"}));

TEST_F(HttpTransportTest, ImagesGetTheirSizeFromTheHeaderOrFail) {
  std::optional<HttpResponse> png, text;
  mHttp.GetImage("https://example.invalid/a.png", [&](const HttpResponse& response) { png = response; });
  mHttp.GetImage("https://example.invalid/b.png", [&](const HttpResponse& response) { text = response; });
  ASSERT_EQ(mCarried.size(), 2u);
  mCarried[0].arrived(Answer(200, kPngHeader));
  mCarried[1].arrived(Answer(200, {'h', 't', 'm', 'l'}));
  MainThreadDispatcher::Instance().RunPending();
  ASSERT_TRUE(png && text);
  EXPECT_TRUE(png->success);
  EXPECT_EQ(png->image.format, ImageFormat::Png);
  EXPECT_EQ(png->image.width, 3);
  EXPECT_EQ(png->image.height, 2);
  EXPECT_FALSE(text->success);
  EXPECT_EQ(text->error, "not a PNG or JPEG image");
}

TEST_F(HttpTransportTest, AnAnswerAfterShutdownNeverCompletes) {
  bool called = false;
  mHttp.GetText("https://example.invalid/late", [&](const HttpResponse&) { called = true; });
  mHttp.Shutdown();
  mCarried.at(0).arrived(Answer(200, {'x'}));
  MainThreadDispatcher::Instance().RunPending();
  EXPECT_FALSE(called);
}

TEST_F(HttpTransportTest, TheClientIsIdleOnceEveryAnswerArrived) {
  mHttp.GetText("https://example.invalid/one", [](const HttpResponse&) {});
  EXPECT_FALSE(mHttp.WaitUntilIdle(std::chrono::milliseconds(1)));
  mCarried.at(0).arrived(Answer(200, {}));
  EXPECT_TRUE(mHttp.WaitUntilIdle(std::chrono::milliseconds(1)));
}

}  // namespace
}  // namespace engine
