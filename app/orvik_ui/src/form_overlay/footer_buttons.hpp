#pragma once
// The three buttons of a modal footer: primary, secondary and quiet.

#include "orvik_ui/compact/compact_overlay.hpp"

#include <QAbstractButton>

namespace orvik_ui::form_overlay {

using compact::OrvikModalAction;

// Common to the footer buttons: presses reach the action's handler only when enabled;
// Enter and Return press like Space.
class OrvikFooterButton : public QAbstractButton {
    Q_OBJECT
  public:
    OrvikFooterButton(OrvikModalAction action, QWidget* parent);
    const OrvikModalAction& action() const { return action_; }
    // Whether a press would reach the handler.
    virtual bool pressable() const = 0;
    double drawnOpacity() const;

  protected:
    void keyPressEvent(QKeyEvent* e) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;
    void refreshEnabled();
    OrvikModalAction action_;
    bool hovered_ = false;
};

// Filled in the strong ink (danger for a destructive action); shows the busy label with a
// spinner while busy and "Saved" with a tick once the overlay is saved. Large buttons
// carry the glyph in a round knob at their end.
class OrvikModalPrimaryButton : public OrvikFooterButton {
    Q_OBJECT
  public:
    OrvikModalPrimaryButton(OrvikModalAction action, bool small, bool expand, bool saved, QWidget* parent = nullptr);
    void setSaved(bool saved);
    // A new action in place (a picker's label follows its draft).
    void setAction(const OrvikModalAction& action);
    void setExpand(bool expand);
    void setButtonHeight(int h);
    bool busy() const { return action_.busy && !saved_; }
    bool pressable() const override;
    QString shownLabel() const;
    std::optional<QString> shownDetail() const;
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent*) override;
    void timerEvent(QTimerEvent*) override;

  private:
    bool small_, expand_, saved_;
    int height_ = 52;
    int spinTimer_ = 0;
    int spinAngle_ = 0;
};

// A pill in the secondary fill with the label centred.
class OrvikModalSecondaryButton : public OrvikFooterButton {
    Q_OBJECT
  public:
    OrvikModalSecondaryButton(OrvikModalAction action, bool small, bool footerEnabled, QWidget* parent = nullptr);
    void setFooterEnabled(bool enabled);
    void setButtonHeight(int h);
    bool pressable() const override { return footerEnabled_ && static_cast<bool>(action_.onPressed); }
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    bool small_, footerEnabled_;
    int height_ = 52;
};

// Text with an optional icon and no fill; in the danger colour when destructive.
class OrvikModalQuietButton : public OrvikFooterButton {
    Q_OBJECT
  public:
    OrvikModalQuietButton(OrvikModalAction action, bool footerEnabled, QWidget* parent = nullptr);
    void setFooterEnabled(bool enabled);
    bool pressable() const override { return footerEnabled_ && static_cast<bool>(action_.onPressed); }
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    bool footerEnabled_;
};

}  // namespace orvik_ui::form_overlay
