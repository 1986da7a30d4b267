#pragma once
// The pills of the chrome bar: an action, the search and the phone workspace tile.

#include "backoffice/tap_surface.hpp"
#include "orvik_ui/foundation/text_style.hpp"

#include <optional>

namespace orvik_ui::shell {

// A 34-high action pill; a primary pill is drawn inverted.
class OrvikChromePill : public backoffice::OrvikTapSurface {
    Q_OBJECT
  public:
    OrvikChromePill(std::optional<char32_t> icon, const QString& label, std::function<void()> onTap, bool primary,
                    bool opensMenu, QWidget* parent = nullptr);
    // The pill's width for a measured label width: padding, icon and chevron included.
    static double widthFor(double labelWidth, bool hasIcon, bool opensMenu);
    static foundation::OrvikTextStyle labelStyle(const QWidget* w);
    QString label() const { return label_; }
    bool primary() const { return primary_; }
    QColor fillColor() const;
    QColor inkColor() const;
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    std::optional<char32_t> icon_;
    QString label_;
    bool primary_, opensMenu_;
};

// The 250 by 34 "Search anything…" pill with its key cap hint.
class OrvikChromeSearchPill : public backoffice::OrvikTapSurface {
    Q_OBJECT
  public:
    explicit OrvikChromeSearchPill(std::function<void()> onTap, QWidget* parent = nullptr);
    QString hint() const;

  protected:
    void paintEvent(QPaintEvent*) override;
};

// The phone bar's workspace tile: the monogram on the accent colour.
class OrvikWorkspaceTile : public backoffice::OrvikTapSurface {
    Q_OBJECT
  public:
    OrvikWorkspaceTile(const QString& monogram, const QString& label, std::function<void()> onTap,
                       QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    QString monogram_;
};

}  // namespace orvik_ui::shell
