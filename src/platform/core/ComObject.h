#pragma once
// Late-bound objects: our stand-in for the automation (COM) components the
// suite reached by class name. An object is made from its class name by the
// installed factory; its properties are written and read by dotted path
// ("PadroesBoleto.PadroesBoletoImpresso.MargemSuperior": every step but the
// last names a sub-object, made on first use); collections answer Clear and
// Add (Add gives the new item) and Count; other methods are looked up by
// name. Names ignore case, as automation names do.
//
// No component is registered in production: creating any class raises as
// for a component that is not installed on the machine. Tests install a
// factory of their own that builds objects whose methods they define and
// whose calls they record.
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class TComObject;
using TComObjectPtr = std::shared_ptr<TComObject>;

// What a method gives back: a value, or an object (a collection's Add).
struct TComResult
{
    QVariant Value;
    TComObjectPtr Object;
};

// One call on an object, as its observer hears it: the path runs from the
// observed object (items of a collection as "Name[index]").
struct TComCall
{
    enum class Kind { Set, Get, Invoke };
    Kind kind = Kind::Set;
    QString Path;
    QVariant Value;  // the value written, read or returned
    QVariantList Arguments;

    // "set A.B = "text"", "get A.B -> 3", "call A.Clear()"; texts quoted,
    // numbers as written in C, true/false.
    QString Text() const;
};

class TComObject
{
public:
    using Method = std::function<TComResult(TComObject &self, const QVariantList &arguments)>;
    using Observer = std::function<void(const TComCall &)>;

    explicit TComObject(QString className = {});
    virtual ~TComObject();
    TComObject(const TComObject &) = delete;
    TComObject &operator=(const TComObject &) = delete;

    const QString &ClassName() const { return m_className; }

    void SetProperty(const QString &path, const QVariant &value);
    // An unwritten property reads as an invalid (unassigned) value.
    QVariant Property(const QString &path);
    // Runs the method at the path's end on the object the path leads to;
    // an unknown name raises.
    TComResult Invoke(const QString &path, const QVariantList &arguments = {});

    // The sub-object at path, made on first use; a name declared as a
    // collection gives its collection.
    TComObject &Object(const QString &path);

    // For implementations and fakes: a method by name, a sub-object that is
    // a collection (its items made by itemClass, a plain object without it).
    void DefineMethod(const QString &name, Method method);
    void DefineCollection(const QString &name, std::function<TComObjectPtr()> itemClass = {});
    // Hears every call on this object and on everything under it.
    void SetObserver(Observer observer) { m_observer = std::move(observer); }

protected:
    void Notify(TComCall call);

private:
    friend class TComCollection;
    TComObject &step(const QString &name);
    TComObject &resolve(const QStringList &steps, qsizetype count);
    void adopt(TComObject &child, QString name);

    QString m_className;
    TComObject *m_parent = nullptr;
    QString m_nameInParent;
    std::map<QString, QVariant> m_properties;       // keys in lower case
    std::map<QString, TComObjectPtr> m_objects;      // keys in lower case
    std::map<QString, Method> m_methods;             // keys in lower case
    std::map<QString, std::function<TComObjectPtr()>> m_collections;
    Observer m_observer;
};

// A collection: Clear, Add (the new item as its result's Object), Count and
// Item(index).
class TComCollection : public TComObject
{
public:
    explicit TComCollection(std::function<TComObjectPtr()> itemClass = {});
    ~TComCollection() override;
    int Count() const { return int(m_items.size()); }
    TComObjectPtr Item(int index) const { return m_items.at(size_t(index)); }

private:
    void detach();
    std::function<TComObjectPtr()> m_itemClass;
    std::vector<TComObjectPtr> m_items;
};

namespace ComObjectFactory {
// Makes the object of a class name; a null result means the class is not
// registered.
using Factory = std::function<TComObjectPtr(const QString &className)>;
// Installs a factory (tests); returns the one replaced. An empty factory
// restores the production one, which registers no class.
Factory Install(Factory factory);
} // namespace ComObjectFactory

// The object of the class; raises "Componente COM não registrado: " + the
// class name when no such component is registered.
TComObjectPtr CreateOleObject(const QString &className);
