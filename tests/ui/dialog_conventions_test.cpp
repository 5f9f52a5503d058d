/*
 * Builds a QtTest program whose class declares no test functions.
 */
#include <QtTest>
class T : public QObject {
    Q_OBJECT
};
QTEST_MAIN(T)
#include "dialog_conventions_test.moc"
