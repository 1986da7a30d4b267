// The "accept-language" header of requests to the cloud service.
#include "l10n/locale_http.hpp"

#include <gtest/gtest.h>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

#include <vector>

using namespace orvik_app::l10n;

namespace {

// Keeps every request it is asked to send, then sends it as usual.
class RecordingNetworkManager : public QNetworkAccessManager {
  public:
    std::vector<QNetworkRequest> requests;
    QNetworkReply* lastReply = nullptr;

  protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& request, QIODevice* data) override {
        requests.push_back(request);
        lastReply = QNetworkAccessManager::createRequest(op, request, data);
        return lastReply;
    }
};

int headerCount(const QNetworkRequest& request, const QByteArray& name) {
    int count = 0;
    for (const QByteArray& h : request.rawHeaderList())
        if (h.compare(name, Qt::CaseInsensitive) == 0) ++count;
    return count;
}

TEST(LocaleHttp, HeaderValueByLocale) {
    struct Case {
        const char* locale;
        const char* header;
    };
    const Case cases[] = {
        {"sw", "sw,en;q=0.8"},
        {"sw-TZ", "sw,en;q=0.8"},
        {"SW_ke", "sw,en;q=0.8"},
        {"en", "en"},
        {"en-GB", "en"},
        {"fr", "en"},
        {"", "en"},
    };
    for (const Case& c : cases) EXPECT_EQ(acceptLanguageFor(c.locale), QString::fromUtf8(c.header)) << c.locale;
}

TEST(LocaleHttp, RequestHeaderReplacesTheCallersValue) {
    QNetworkRequest request(QUrl(QStringLiteral("https://cloud.invalid/v1/orders")));
    request.setRawHeader("Accept-Language", "fr");
    applyAcceptLanguage(request, QStringLiteral("sw"));
    EXPECT_EQ(request.rawHeader("accept-language"), QByteArray("sw,en;q=0.8"));
    EXPECT_EQ(headerCount(request, "accept-language"), 1);
    applyAcceptLanguage(request, QStringLiteral("en"));
    EXPECT_EQ(request.rawHeader("Accept-Language"), QByteArray("en"));
    EXPECT_EQ(headerCount(request, "accept-language"), 1);
}

TEST(LocaleHttp, ClientReadsTheLanguageAtEverySend) {
    QString language = QStringLiteral("en");
    auto inner = std::make_unique<RecordingNetworkManager>();
    RecordingNetworkManager* recorder = inner.get();
    LocaleHttpClient client(std::move(inner), [&language] { return language; });

    QNetworkRequest request(QUrl(QStringLiteral("data:,ok")));
    request.setRawHeader("Accept-Language", "de");
    request.setRawHeader("x-device", "till-1");
    QNetworkReply* first = client.send(request);
    // Made while English was active; the user then switches to Swahili.
    language = QStringLiteral("sw");
    QNetworkReply* second = client.send(request, "POST", "{}");

    ASSERT_EQ(recorder->requests.size(), 2u);
    EXPECT_EQ(recorder->requests[0].rawHeader("accept-language"), QByteArray("en"));
    EXPECT_EQ(recorder->requests[1].rawHeader("accept-language"), QByteArray("sw,en;q=0.8"));
    EXPECT_EQ(headerCount(recorder->requests[1], "accept-language"), 1);
    EXPECT_EQ(recorder->requests[1].rawHeader("x-device"), QByteArray("till-1"));
    EXPECT_EQ(recorder->requests[1].url(), request.url());
    // The inner client's answer comes back untouched.
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(second, recorder->lastReply);
}

TEST(LocaleHttp, ClosingClosesTheInnerClient) {
    auto inner = std::make_unique<RecordingNetworkManager>();
    QPointer<QNetworkAccessManager> watch(inner.get());
    LocaleHttpClient client(std::move(inner), [] { return QStringLiteral("sw"); });
    EXPECT_FALSE(client.closed());
    client.close();
    EXPECT_TRUE(client.closed());
    EXPECT_TRUE(watch.isNull());
    EXPECT_THROW(client.send(QNetworkRequest(QUrl(QStringLiteral("data:,ok")))), std::logic_error);
}

TEST(LocaleHttp, DefaultClientSendsThroughTheNetworkManager) {
    auto client = localizedHttpClient([] { return QStringLiteral("sw"); });
    QNetworkReply* reply = client->send(QNetworkRequest(QUrl(QStringLiteral("data:,ok"))));
    ASSERT_NE(reply, nullptr);
    EXPECT_EQ(reply->request().rawHeader("accept-language"), QByteArray("sw,en;q=0.8"));
}

}  // namespace
