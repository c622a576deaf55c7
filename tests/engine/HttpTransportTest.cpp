// Http over an installed transport (the browser build's Fetch): the answer
// gets the same checks and the same main-thread completion as a libcurl
// transfer, and nothing completes once the client has shut down.

#include <gtest/gtest.h>

#include <functional>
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

// What the installed transport was given for one request. Holding on to arrived lets a test
// deliver the answer when it chooses, even after the client has shut down.
struct Carried {
  std::string url;
  int timeoutSeconds = 0;
  Http::Arrival arrived;
  HttpRequest request;
};

// The same record for a stream. A test can call chunk repeatedly and ended when it likes; aborts
// counts how often the client called the function the stream transport returned to it.
struct CarriedStream {
  HttpRequest request;
  int idleSeconds = 0;
  Http::Chunk chunk;
  Http::Arrival ended;
  int aborts = 0;
};

class HttpTransportTest : public ::testing::Test {
 protected:
  // The dispatcher is one instance shared by every test in the process, so work left by an earlier
  // test is dropped first; otherwise RunPending would run it here and upset the count of
  // completions.
  void SetUp() override {
    MainThreadDispatcher::Instance().Discard();
    mHttp.SetTimeoutSeconds(7);
    // This transport only records and never answers by itself, so nothing arrives until a test
    // calls the stored function.
    mHttp.SetTransport([this](const HttpRequest& request, int timeoutSeconds, Http::Arrival arrived) {
      mCarried.push_back({request.url, timeoutSeconds, std::move(arrived), request});
    });
    mHttp.SetStreamTransport(
        [this](const HttpRequest& request, int, int idleSeconds, Http::Chunk chunk, Http::Arrival ended) {
          mStreams.push_back({request, idleSeconds, std::move(chunk), std::move(ended), 0});
          const std::size_t index = mStreams.size() - 1;
          // The abort function finds its record by index, because a later push_back can reallocate
          // mStreams and leave a pointer or reference to the element dangling.
          return std::function<void()>([this, index] { ++mStreams[index].aborts; });
        });
  }
  // Callbacks here capture locals of the test body, which are gone by now. Shutting down before
  // discarding also drops anything posted up to that point, so no such callback is left for the
  // next test.
  void TearDown() override {
    mHttp.Shutdown();
    MainThreadDispatcher::Instance().Discard();
  }

  // Builds what a transport would report. The url and success fields are left alone on purpose:
  // the tests expect the client to fill them in.
  static HttpResponse Answer(long status, std::vector<std::uint8_t> body, std::string error = "") {
    HttpResponse response;
    response.statusCode = status;
    response.body = std::move(body);
    response.error = std::move(error);
    return response;
  }

  Http mHttp;
  std::vector<Carried> mCarried;
  std::vector<CarriedStream> mStreams;
};

TEST_F(HttpTransportTest, TheTransportCarriesTheRequestWithTheClientsTimeout) {
  mHttp.GetText("https://example.invalid/version?key=secret", [](const HttpResponse&) {});
  ASSERT_EQ(mCarried.size(), 1u);
  EXPECT_EQ(mCarried[0].url, "https://example.invalid/version?key=secret");
  // The 7 set in SetUp, which reaches the transport as an argument beside the request.
  EXPECT_EQ(mCarried[0].timeoutSeconds, 7);
}

TEST_F(HttpTransportTest, AnswersCompleteOnTheNextFrameWithTheRequestedAddress) {
  std::optional<HttpResponse> result;
  mHttp.GetText("https://example.invalid/text", [&](const HttpResponse& response) { result = response; });
  ASSERT_EQ(mCarried.size(), 1u);
  mCarried[0].arrived(Answer(200, {'o', 'k'}));
  EXPECT_FALSE(result.has_value());  // posted, not run inside the transport's call
  // RunPending returns how many posted calls it ran: the one completion and nothing else.
  EXPECT_EQ(MainThreadDispatcher::Instance().RunPending(), 1);
  ASSERT_TRUE(result.has_value());
  EXPECT_TRUE(result->success);
  // Answer never sets a url, so this one must have come from the request.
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

// Every case carries the same one-byte body, so only the status and the transport's error can
// decide the outcome. An error from the transport is passed on word for word, while a refused
// status gets a text built from its number.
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

// Both 200 and 204 succeed. A redirect such as 301 counts as a failure, and status 0 stands for a
// transfer that got no HTTP answer.
INSTANTIATE_TEST_SUITE_P(Answers, HttpTransportStatusTest,
                         ::testing::Values(StatusCase{200, "", true, ""}, StatusCase{204, "", true, ""},
                                           StatusCase{404, "", false, "HTTP status 404"},
                                           StatusCase{500, "", false, "HTTP status 500"},
                                           StatusCase{301, "", false, "HTTP status 301"},
                                           StatusCase{0, "timed out", false, "timed out"}));

// The PNG data stops right after the size fields, so the size has to be read without decoding
// pixels: bytes 16 to 19 are 0, 0, 0, 3 for the width and bytes 20 to 23 are 0, 0, 0, 2 for the
// height, both big-endian. The second answer has status 200 and a .png address, yet fails because
// its bytes are no image.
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
  // The transport may still hold this function after the shutdown, so calling it then has to be
  // harmless as well as silent.
  mCarried.at(0).arrived(Answer(200, {'x'}));
  MainThreadDispatcher::Instance().RunPending();
  EXPECT_FALSE(called);
}

// RunPending is not called before the second wait, so a request stops counting as soon as its
// answer arrives, even though its completion has not run on the main thread yet.
TEST_F(HttpTransportTest, TheClientIsIdleOnceEveryAnswerArrived) {
  mHttp.GetText("https://example.invalid/one", [](const HttpResponse&) {});
  EXPECT_FALSE(mHttp.WaitUntilIdle(std::chrono::milliseconds(1)));
  mCarried.at(0).arrived(Answer(200, {}));
  EXPECT_TRUE(mHttp.WaitUntilIdle(std::chrono::milliseconds(1)));
}

TEST_F(HttpTransportTest, ASendCarriesItsMethodAndBodyAndARefusalKeepsTheReason) {
  std::optional<HttpResponse> result;
  HttpRequest request;
  request.method = "PUT";
  request.url = "https://example.invalid/all_scores/uid.json?auth=token";
  request.headers = {"Content-Type: application/json"};
  request.body = "{\"score\":3}";
  mHttp.Send(request, [&](const HttpResponse& response) { result = response; });
  ASSERT_EQ(mCarried.size(), 1u);
  EXPECT_EQ(mCarried[0].request.method, "PUT");
  EXPECT_EQ(mCarried[0].request.body, "{\"score\":3}");
  EXPECT_EQ(mCarried[0].request.headers, request.headers);
  // A refusal still delivers the server's body and status, so the caller can read why it was
  // refused.
  mCarried[0].arrived(Answer(401, {'n', 'o'}));
  MainThreadDispatcher::Instance().RunPending();
  ASSERT_TRUE(result.has_value());
  EXPECT_FALSE(result->success);
  EXPECT_EQ(result->statusCode, 401);
  EXPECT_EQ(result->Text(), "no");
}

// Follows one stream through an open phase, where a piece waits for RunPending, and a closed
// phase, where late pieces and the late end are both dropped.
TEST_F(HttpTransportTest, AStreamsPiecesArriveOnTheNextFrameUntilItIsClosed) {
  std::string received;
  bool ended = false;
  HttpRequest request;
  request.url = "https://example.invalid/all_scores.json";
  request.headers = {"Accept: text/event-stream"};
  const auto stream = mHttp.OpenStream(
      request, 90, [&](std::string_view chunk) { received += chunk; }, [&](const HttpResponse&) { ended = true; });
  ASSERT_EQ(mStreams.size(), 1u);
  EXPECT_EQ(mStreams[0].idleSeconds, 90);
  EXPECT_EQ(mStreams[0].request.headers, request.headers);
  mStreams[0].chunk("event: put\n");
  EXPECT_EQ(received, "");  // posted, not run inside the transport's call
  MainThreadDispatcher::Instance().RunPending();
  EXPECT_EQ(received, "event: put\n");
  // Closing from the client's side calls the transport's abort function at once, without waiting
  // for a frame.
  stream->Close();
  EXPECT_EQ(mStreams[0].aborts, 1);
  mStreams[0].chunk("data: late\n");
  mStreams[0].ended(Answer(200, {}));
  MainThreadDispatcher::Instance().RunPending();
  EXPECT_EQ(received, "event: put\n");
  EXPECT_FALSE(ended);
  stream->Close();
  EXPECT_EQ(mStreams[0].aborts, 1);  // aborted once only
}

// Here the transport ends the stream, not the client. The end callback gets the same treatment as
// a plain answer: 403 is a failure, the body is kept and the url comes from the request.
TEST_F(HttpTransportTest, AStreamEndsOnceWithTheStatusTheTransportSaw) {
  std::vector<HttpResponse> ends;
  HttpRequest request;
  request.url = "https://example.invalid/all_scores.json";
  const auto stream = mHttp.OpenStream(
      request, 90, [](std::string_view) {}, [&](const HttpResponse& response) { ends.push_back(response); });
  ASSERT_EQ(mStreams.size(), 1u);
  mStreams[0].ended(Answer(403, {'n', 'o'}));
  MainThreadDispatcher::Instance().RunPending();
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0].statusCode, 403);
  EXPECT_FALSE(ends[0].success);
  EXPECT_EQ(ends[0].Text(), "no");
  EXPECT_EQ(ends[0].url, request.url);
  EXPECT_FALSE(stream->IsOpen());
  EXPECT_EQ(mStreams[0].aborts, 0);  // nothing left to abort
}

}  // namespace
}  // namespace engine
