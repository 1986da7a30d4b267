#include "loopback_cloud.hpp"

#include <QHostAddress>
#include <QTcpSocket>

#include <memory>

namespace auth_test {

LoopbackCloud::LoopbackCloud() {
    server_.listen(QHostAddress::LocalHost, 0);
    connect(&server_, &QTcpServer::newConnection, this, &LoopbackCloud::serve);
}

QUrl LoopbackCloud::baseUrl() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort())); }

std::vector<CloudRequest> LoopbackCloud::requestsTo(const QString& path) const {
    std::vector<CloudRequest> found;
    for (const auto& request : requests_) {
        if (request.path == path) found.push_back(request);
    }
    return found;
}

void LoopbackCloud::serve() {
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
            buffer->append(socket->readAll());
            const int end = buffer->indexOf("\r\n\r\n");
            if (end < 0) return;
            CloudRequest request;
            const QList<QByteArray> lines = buffer->left(end).split('\n');
            const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
            request.method = first.value(0);
            request.path = QString::fromUtf8(first.value(1));
            int length = 0;
            for (int i = 1; i < lines.size(); ++i) {
                const int colon = lines[i].indexOf(':');
                if (colon < 0) continue;
                const QByteArray name = lines[i].left(colon).trimmed().toLower();
                request.headers[name] = lines[i].mid(colon + 1).trimmed();
                if (name == "content-length") length = request.headers[name].toInt();
            }
            if (buffer->size() < end + 4 + length) return;
            request.body = buffer->mid(end + 4, length);
            buffer->clear();
            requests_.push_back(request);
            const CloudAnswer answer =
                answers_.contains(request.path) ? answers_[request.path] : CloudAnswer{404, R"({"ok":false})"};
            if (answer.hang) return;
            QByteArray reply = "HTTP/1.1 " + QByteArray::number(answer.status) + " X\r\n";
            reply += "content-type: application/json\r\ncontent-length: " + QByteArray::number(answer.body.size()) +
                     "\r\nconnection: close\r\n\r\n" + answer.body;
            socket->write(reply);
            socket->disconnectFromHost();
        });
    }
}

}  // namespace auth_test
