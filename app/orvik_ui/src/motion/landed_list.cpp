#include "motion/landed_list.hpp"

#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/motion/animation_controller.hpp"
#include "orvik_ui/motion/curves.hpp"
#include "orvik_ui/motion/motion.hpp"

#include <QGraphicsEffect>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <stdexcept>

namespace orvik_ui::motion {

using foundation::compact;
using foundation::lerpColor;
using foundation::OrvikCompactTokens;
using foundation::watchOrvikTheme;

namespace {
double linear(double t) { return t; }
}  // namespace

// A value that runs from one number to another along a curve; `done` fires when a run
// ends or is replaced by another run.
class OrvikLandedEntry::Tween {
  public:
    Tween(QObject* owner, double initial, std::function<void()> onTick)
        : run_(new OrvikAnimationController(200, owner, 1)), from_(initial), to_(initial) {
        QObject::connect(run_, &OrvikAnimationController::ticked, owner, [this, onTick](double v) {
            onTick();
            if (v >= 1) finish();
        });
    }
    double value() const { return from_ + (to_ - from_) * curve_(run_->value()); }
    bool running() const { return run_->isAnimating(); }
    void set(double v) {
        finish();
        run_->setValue(1);
        from_ = to_ = v;
    }
    void animate(double target, int ms, double (*curve)(double), std::function<void()> done = {}) {
        const double now = value();
        finish();  // a replaced run counts as ended
        from_ = now;
        to_ = target;
        curve_ = curve;
        done_ = std::move(done);
        run_->setDuration(std::max(1, ms));
        run_->forward(0);
    }

  private:
    void finish() {
        if (!done_) return;
        auto d = std::move(done_);
        done_ = nullptr;
        d();
    }
    OrvikAnimationController* run_;
    double from_, to_;
    double (*curve_)(double) = linear;
    std::function<void()> done_;
};

// Draws the child faded, shifted, pulsed and washed.
class OrvikLandedEntry::Effect : public QGraphicsEffect {
  public:
    explicit Effect(OrvikLandedEntry* entry) : QGraphicsEffect(entry->child_), entry_(entry) {}
    QRectF boundingRectFor(const QRectF& rect) const override { return rect.adjusted(-2, -2, 26, 2); }

  protected:
    void draw(QPainter* p) override {
        QPoint offset;
        const QPixmap pm = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
        const QRectF box(offset, pm.deviceIndependentSize());
        p->save();
        p->setRenderHint(QPainter::SmoothPixmapTransform);
        p->setOpacity(std::clamp(entry_->showValue(), 0.0, 1.0));
        p->translate(entry_->slideOffset(), 0);
        const double s = entry_->pulseScale();
        if (s != 1) {
            p->translate(box.center());
            p->scale(s, s);
            p->translate(-box.center());
        }
        p->drawPixmap(offset, pm);
        const double wash = entry_->washValue();
        if (wash > 0) {
            QColor c = entry_->list_->washColorFor();
            c.setAlphaF(static_cast<float>(c.alphaF() * wash));
            QPainterPath shape;
            const double r = entry_->list_->options_.borderRadius;
            shape.addRoundedRect(box, r, r);
            p->fillPath(shape, c);
        }
        p->restore();
    }

  private:
    OrvikLandedEntry* entry_;
};

struct OrvikLandedList::Entry {
    QString key;
    QPointer<OrvikLandedEntry> view;
    bool arriving = false, pulsing = false, leaving = false;
};

// ---- entry view

OrvikLandedEntry::OrvikLandedEntry(OrvikLandedList* list, QWidget* child)
    : QWidget(list), list_(list), child_(nullptr) {
    auto tick = [this] { changed(); };
    size_ = std::make_unique<Tween>(this, 1, tick);
    show_ = std::make_unique<Tween>(this, 1, tick);
    wash_ = std::make_unique<Tween>(this, 0, tick);
    pulse_ = std::make_unique<Tween>(this, 0, tick);
    effect_ = nullptr;
    setChild(child);
}

OrvikLandedEntry::~OrvikLandedEntry() = default;

void OrvikLandedEntry::setChild(QWidget* child) {
    if (child == child_) return;
    if (child_) child_->deleteLater();
    child_ = child;
    child_->setParent(this);
    effect_ = new Effect(this);
    child_->setGraphicsEffect(effect_);
    child_->show();
    place();
    updateGeometry();
}

double OrvikLandedEntry::sizeValue() const { return size_->value(); }
double OrvikLandedEntry::showValue() const { return show_->value(); }
double OrvikLandedEntry::washValue() const { return wash_->value(); }
double OrvikLandedEntry::pulseValue() const { return pulse_->value(); }
bool OrvikLandedEntry::pulsing() const { return pulse_->running(); }

double OrvikLandedEntry::slideOffset() const {
    if (!leaving_ || list_->options_.exit != OrvikLandedExit::slideRight) return 0;
    return (1 - showValue()) * 24;
}

double OrvikLandedEntry::pulseScale() const {
    if (!pulse_->running()) return 1;
    return 1 + 0.03 * std::abs(std::sin(2 * std::numbers::pi * pulseValue()));
}

namespace {

// The child's height at a width, held to its own minimum and maximum height.
int childHeight(const QWidget* child, int width) {
    const int h = child->hasHeightForWidth() ? child->heightForWidth(width) : child->sizeHint().height();
    return std::max(child->minimumHeight(), std::min(h, child->maximumHeight()));
}

}  // namespace

QSize OrvikLandedEntry::sizeHint() const {
    const QSize natural = child_->sizeHint();
    const int w = width() > 0 ? width() : natural.width();
    const int h = childHeight(child_, w);
    return QSize(natural.width(), static_cast<int>(std::ceil(h * std::clamp(sizeValue(), 0.0, 1.0))));
}

QSize OrvikLandedEntry::minimumSizeHint() const { return QSize(0, sizeHint().height()); }

void OrvikLandedEntry::place() {
    if (!child_) return;
    child_->setGeometry(0, 0, width(), childHeight(child_, width()));  // anchored at the top, grows open downward
}

void OrvikLandedEntry::resizeEvent(QResizeEvent*) { place(); }

void OrvikLandedEntry::changed() {
    updateGeometry();
    if (effect_) effect_->update();
    update();
}

void OrvikLandedEntry::arrive(bool pulse) {
    if (OrvikMotion::reduced(this)) return;
    wash_->set(1);
    wash_->animate(0, static_cast<int>(list_->options_.washDuration.count()), linear);
    size_->set(0);
    size_->animate(1, 200, easeOutCubic);
    show_->set(0);
    show_->animate(1, 200, easeOutCubic);
    if (pulse) {
        pulse_->set(0);
        pulse_->animate(1, 1200, linear);
    }
    changed();
}

void OrvikLandedEntry::leave() {
    leaving_ = true;
    const int gen = ++generation_;
    QPointer<OrvikLandedEntry> self(this);
    auto stillLeaving = [self, gen] { return self && self->leaving_ && self->generation_ == gen; };
    if (OrvikMotion::reduced(this)) {
        show_->set(0);
        size_->set(0);
        changed();
        QTimer::singleShot(0, this, [self, stillLeaving] {
            if (stillLeaving() && self->gone_) self->gone_();
        });
        return;
    }
    show_->animate(0, 120, easeInCubic, [self, stillLeaving] {
        if (!stillLeaving()) return;
        self->size_->animate(0, 200, easeOutCubic, [self, stillLeaving] {
            if (!stillLeaving()) return;
            // Called later, so the tween finishing this run is not deleted under itself.
            QTimer::singleShot(0, self, [self, stillLeaving] {
                if (stillLeaving() && self->gone_) self->gone_();
            });
        });
    });
}

void OrvikLandedEntry::comeBack() {
    leaving_ = false;
    ++generation_;
    size_->animate(1, 200, easeOutCubic);
    show_->animate(1, 120, linear);
    changed();
}

// ---- list

OrvikLandedList::OrvikLandedList(std::vector<OrvikLandedChild> children, OrvikLandedListOptions options,
                                 QVariant identity, QWidget* parent)
    : QWidget(parent), options_(std::move(options)), identity_(std::move(identity)) {
    setObjectName(QStringLiteral("orvik.landedList"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    column_->setAlignment(Qt::AlignTop);
    for (const OrvikLandedChild& c : children) {
        if (c.key.isEmpty() || !c.view)
            throw std::invalid_argument("Every child of a landed list needs a key and a view.");
        auto e = std::make_shared<Entry>();
        e->key = c.key;
        e->view = new OrvikLandedEntry(this, c.view);
        entries_.push_back(e);
    }
    relayout();
    watchOrvikTheme(this);
}

OrvikLandedList::~OrvikLandedList() = default;

QColor OrvikLandedList::washColorFor() const {
    const OrvikCompactTokens& t = compact(this);
    QColor c = options_.washColor.value_or(lerpColor(t.sunken, t.ink, 0.05));
    c.setAlphaF(static_cast<float>(c.alphaF() * 0.9));
    return c;
}

void OrvikLandedList::setChildren(std::vector<OrvikLandedChild> children, QVariant identity) {
    const bool quiet = identity != identity_ || OrvikMotion::reduced(this);
    identity_ = std::move(identity);
    std::map<QString, std::shared_ptr<Entry>> byKey;
    for (const auto& e : entries_) byKey[e->key] = e;
    std::set<QString> present;
    std::vector<std::shared_ptr<Entry>> next;
    for (const OrvikLandedChild& c : children) {
        if (c.key.isEmpty() || !c.view)
            throw std::invalid_argument("Every child of a landed list needs a key and a view.");
        present.insert(c.key);
        auto it = byKey.find(c.key);
        if (it == byKey.end() || (it->second->leaving && quiet)) {
            auto e = std::make_shared<Entry>();
            e->key = c.key;
            e->view = new OrvikLandedEntry(this, c.view);
            e->arriving = !quiet;
            e->pulsing = !quiet && options_.pulse.count(c.key) > 0;
            next.push_back(e);
        } else {
            const auto& e = it->second;
            e->view->setChild(c.view);
            if (e->leaving) {
                e->leaving = false;
                e->view->comeBack();
            }
            next.push_back(e);
        }
    }
    if (!quiet) {
        // Leaving entries keep their place after the nearest earlier entry still shown.
        for (size_t k = 0; k < entries_.size(); ++k) {
            const auto& e = entries_[k];
            if (present.count(e->key)) continue;
            auto at = next.begin();
            for (size_t j = k; j-- > 0;) {
                auto found = std::find(next.begin(), next.end(), entries_[j]);
                if (found != next.end()) {
                    at = found + 1;
                    break;
                }
            }
            next.insert(at, e);
            if (!e->leaving) {
                e->leaving = true;
                Entry* raw = e.get();
                e->view->gone_ = [this, raw] { gone(raw); };
                e->view->leave();
            }
        }
    }
    // Entries dropped now (quiet mode, or replaced by a fresh entry) go at once.
    for (const auto& e : entries_)
        if (std::find(next.begin(), next.end(), e) == next.end() && e->view) e->view->deleteLater();
    entries_ = std::move(next);
    relayout();
    for (const auto& e : entries_) {
        if (e->arriving) e->view->arrive(e->pulsing);
        e->arriving = false;
        e->pulsing = false;
    }
}

void OrvikLandedList::gone(Entry* entry) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [entry](const auto& e) { return e.get() == entry; });
    if (it == entries_.end() || !(*it)->leaving) return;
    if ((*it)->view) (*it)->view->deleteLater();
    entries_.erase(it);
    relayout();
}

void OrvikLandedList::relayout() {
    while (QLayoutItem* it = column_->takeAt(0)) delete it;
    if (options_.builder) {
        // Entries keep their state across re-wrapping: take them back before the old wrapper goes.
        if (built_) {
            // Dropped entries may be deleting themselves: move them out too, hidden.
            for (auto* v : built_->findChildren<OrvikLandedEntry*>()) {
                v->setParent(this);
                v->hide();
            }
        }
        for (const auto& e : entries_) e->view->setParent(this);
        delete built_;
        std::vector<QWidget*> views;
        for (const auto& e : entries_) views.push_back(e->view);
        built_ = options_.builder(views);
        if (built_) {
            column_->addWidget(built_);
            for (QWidget* v : views) v->show();
            updateGeometry();
            return;
        }
    }
    for (const auto& e : entries_) {
        column_->addWidget(e->view);
        e->view->show();
    }
    updateGeometry();
}

QStringList OrvikLandedList::shownKeys() const {
    QStringList out;
    for (const auto& e : entries_) out << e->key;
    return out;
}

OrvikLandedEntry* OrvikLandedList::entry(const QString& key) const {
    for (const auto& e : entries_)
        if (e->key == key) return e->view;
    return nullptr;
}

}  // namespace orvik_ui::motion
