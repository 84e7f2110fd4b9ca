// The Qt side of a label. Private to the layer.
#pragma once

#include <QString>
#include <QWidget>

namespace platform {

class TControl;

class LabelWidget : public QWidget {
public:
    LabelWidget(const TControl& control, QWidget* parent);

    void SetCaption(const QString& caption);
    const QString& Caption() const { return caption_; }
    void SetAlignment(Qt::Alignment alignment);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const TControl& control_;
    QString caption_;
    Qt::Alignment alignment_ = Qt::AlignLeft;
};

} // namespace platform
