#pragma once
// Test support: a small HTTP server on 127.0.0.1 that answers as the cloud API does, with an
// answer set per path (or none, to let a request time out), and records what it was sent.

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QUrl>

#include <vector>

namespace auth_test {

struct CloudRequest {
    QByteArray method;
    QString path;
    QMap<QByteArray, QByteArray> headers;  // names lower-cased
    QByteArray body;
};

struct CloudAnswer {
    int status = 200;
    QByteArray body;
    bool hang = false;  // never answer
};

class LoopbackCloud : public QObject {
    Q_OBJECT
  public:
    LoopbackCloud();
    QUrl baseUrl() const;
    void answer(const QString& path, CloudAnswer answer) { answers_[path] = std::move(answer); }
    const std::vector<CloudRequest>& requests() const { return requests_; }
    // The requests to one path, oldest first.
    std::vector<CloudRequest> requestsTo(const QString& path) const;

  private:
    void serve();

    QTcpServer server_;
    QMap<QString, CloudAnswer> answers_;
    std::vector<CloudRequest> requests_;
};

}  // namespace auth_test
