// The Qt side of a label. Private to the layer.
#pragma once

#include <QString>
#include <QWidget>

namespace platform {

class TControl;

class LabelWidget : public QWidget {
public:
    LabelWidget(const TControl& control, QWidget* parent);

    QString caption;
    Qt::Alignment alignment = Qt::AlignLeft;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const TControl& control_;
};

} // namespace platform
