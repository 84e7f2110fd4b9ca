// The fixture of the tests of single controls: one application for the whole test program and,
// for each test function, a new empty form of one client size that the function puts its
// controls on. A test class derives from it; where its own init or cleanup does more, it calls
// these first (init) or last (cleanup).
#pragma once

#include "platform/Application.h"
#include "platform/Form.h"

#include <QObject>

#include <memory>

class FormFixture : public QObject {
    Q_OBJECT

protected:
    FormFixture(int clientWidth, int clientHeight);

    std::unique_ptr<platform::TApplication> application_;
    std::unique_ptr<platform::TForm> form_;

protected slots:
    void initTestCase();
    void init();
    void cleanup();

private:
    int clientWidth_;
    int clientHeight_;
};
