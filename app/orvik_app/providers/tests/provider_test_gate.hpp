#pragma once
// A hand-opened gate for asynchronous provider builds in tests: a build
// co_awaits next() and the test decides when (and with what) it goes on.

#include <QObject>

#include <QCoroTask>

namespace provider_test {

class TestGate : public QObject {
    Q_OBJECT

  public:
    // The value given to the next open().
    QCoro::Task<int> next();
    void open(int value) { emit opened(value); }
    int waiting() const { return waiting_; }

  signals:
    void opened(int value);

  private:
    int waiting_ = 0;
};

}  // namespace provider_test
