#pragma once
// The one place where a table's state lives between builds: query, defaults, density, column
// settings and selection. Listeners are told synchronously, in connection order.

#include "orvik_ui/table/table_query.hpp"
#include "orvik_ui/table/table_selection.hpp"

#include <QObject>
#include <QStringList>

#include <memory>
#include <optional>
#include <set>

namespace orvik_ui::table {

enum class OrvikTableDensity { comfortable, compact };
QString nameOf(OrvikTableDensity d);

using TableQueryRef = std::shared_ptr<const TableQuery>;
inline TableQueryRef tableQueryRef(TableQuery q) { return std::make_shared<const TableQuery>(std::move(q)); }

// Queries are held by reference: setting the object already held says nothing, a different
// object always notifies (even with equal fields), as views key their caches on that identity.
class OrvikTableControllerBase : public QObject {
    Q_OBJECT
  public:
    explicit OrvikTableControllerBase(TableQuery start, QObject* parent = nullptr);

    const TableQuery& query() const { return *query_; }
    const TableQueryRef& queryRef() const { return query_; }
    void setQuery(TableQueryRef q);
    void setQuery(TableQuery q) { setQuery(tableQueryRef(std::move(q))); }

    const TableQuery& defaults() const { return *defaults_; }
    const TableQueryRef& defaultsRef() const { return defaults_; }
    void setDefaults(TableQueryRef q);

    OrvikTableDensity density() const { return density_; }
    void setDensity(OrvikTableDensity d);

    // None: the table's own order, and the columns hidden by default.
    const std::optional<QStringList>& order() const { return order_; }
    const std::optional<std::set<QString>>& hidden() const { return hidden_; }
    void setColumns(std::set<QString> hidden, QStringList order);
    void resetColumns();

  signals:
    void changed();

  protected:
    void notify() { emit changed(); }

  private:
    TableQueryRef query_;
    TableQueryRef defaults_;
    OrvikTableDensity density_ = OrvikTableDensity::comfortable;
    std::optional<QStringList> order_;
    std::optional<std::set<QString>> hidden_;
};

template <class T>
class OrvikTableController : public OrvikTableControllerBase {
  public:
    using OrvikTableControllerBase::OrvikTableControllerBase;
    const TableSelection<T>& selection() const { return selection_; }
    // Always notifies, even with an equal selection.
    void setSelection(TableSelection<T> s) {
        selection_ = std::move(s);
        notify();
    }

  private:
    TableSelection<T> selection_;
};

}  // namespace orvik_ui::table
