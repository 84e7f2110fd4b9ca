// The Qt side of a static text. Private to the layer.
#pragma once

#include <QString>
#include <QWidget>

namespace platform {

class TControl;

class StaticTextWidget : public QWidget {
public:
    StaticTextWidget(const TControl& control, QWidget* parent);

    void SetCaption(const QString& caption);
    const QString& Caption() const { return caption_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const TControl& control_;
    QString caption_;
};

} // namespace platform
