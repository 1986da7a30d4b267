#include <gtest/gtest.h>

#include <QCoreApplication>

int main(int argc, char** argv) {
    // Answers of the bridge resume on this application's event loop.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
