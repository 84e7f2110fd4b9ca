/*
 * Builds the application before the first form and drops each form after its test, while the
 * application still exists.
 */
#include "FormFixture.h"

FormFixture::FormFixture(int clientWidth, int clientHeight)
    : clientWidth_(clientWidth), clientHeight_(clientHeight) {}

void FormFixture::initTestCase() {
    application_ = std::make_unique<platform::TApplication>();
}

void FormFixture::init() {
    form_ = std::make_unique<platform::TForm>();
    form_->SetClientSize(clientWidth_, clientHeight_);
}

void FormFixture::cleanup() {
    form_.reset();
}
