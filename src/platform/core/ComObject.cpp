/*
 * Keeps a tree of late-bound objects whose properties, methods and sub-objects are found by
 * case-insensitive name along dotted paths. A call walks the path from the object it was made on,
 * creating missing sub-objects, and is then reported upwards through the parents, each observer
 * hearing a path that starts at its own object. Parents own children through shared pointers,
 * while a child holds only a plain pointer back, so that pointer must be cleared when the parent
 * goes. Root objects come from one replaceable factory.
 */
#include "platform/core/ComObject.h"

#include "platform/core/Exceptions.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

// Every map key goes through here, on writing and on lookup alike; a key stored without it would
// never be found.
QString chave(const QString &nome)
{
    return nome.trimmed().toLower();
}

// Doubles are written with 15 significant digits, so 0.1 reads "0.1" and not its binary tail.
QString textoValor(const QVariant &v)
{
    if (!v.isValid())
        return QStringLiteral("Unassigned");
    switch (v.typeId()) {
    case QMetaType::QString: return u'"' + v.toString() + u'"';
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::Double:
    case QMetaType::Float: return QString::number(v.toDouble(), 'g', 15);
    default: return v.toString();
    }
}

ComObjectFactory::Factory &fabricaAtual()
{
    static ComObjectFactory::Factory fabrica;
    return fabrica;
}

} // namespace

QString TComCall::Text() const
{
    switch (kind) {
    case Kind::Set: return QStringLiteral("set ") + Path + QStringLiteral(" = ") + textoValor(Value);
    case Kind::Get: return QStringLiteral("get ") + Path + QStringLiteral(" -> ") + textoValor(Value);
    case Kind::Invoke: {
        QStringList args;
        for (const QVariant &a : Arguments)
            args << textoValor(a);
        return QStringLiteral("call ") + Path + u'(' + args.join(QStringLiteral(", ")) + u')';
    }
    }
    return {};
}

TComObject::TComObject(QString className) : m_className(std::move(className)) {}

// A caller may still hold a child through its shared pointer; without this its next Notify would
// follow a dangling parent.
TComObject::~TComObject()
{
    for (auto &[nome, filho] : m_objects)
        filho->m_parent = nullptr;
}

void TComObject::adopt(TComObject &child, QString name)
{
    child.m_parent = this;
    child.m_nameInParent = std::move(name);
}

// An existing sub-object wins over a declaration, so DefineCollection must come before the first
// use of the name.
TComObject &TComObject::step(const QString &name)
{
    const QString k = chave(name);
    auto it = m_objects.find(k);
    if (it == m_objects.end()) {
        const auto colecao = m_collections.find(k);
        TComObjectPtr filho = colecao != m_collections.end() ? std::make_shared<TComCollection>(colecao->second)
                                                             : std::make_shared<TComObject>();
        adopt(*filho, name.trimmed());
        it = m_objects.emplace(k, std::move(filho)).first;
    }
    return *it->second;
}

// Walks only the first count steps. Callers pass one less than the whole to stop at the owner of
// the last name; with a single step that is this object itself.
TComObject &TComObject::resolve(const QStringList &steps, qsizetype count)
{
    TComObject *atual = this;
    for (qsizetype i = 0; i < count; ++i)
        atual = &atual->step(steps.at(i));
    return *atual;
}

TComObject &TComObject::Object(const QString &path)
{
    const QStringList steps = path.split(u'.');
    return resolve(steps, steps.size());
}

void TComObject::SetProperty(const QString &path, const QVariant &value)
{
    const QStringList steps = path.split(u'.');
    resolve(steps, steps.size() - 1).m_properties[chave(steps.last())] = value;
    Notify({TComCall::Kind::Set, path, value, {}});
}

// Reading also creates the sub-objects on the way, but not the property itself.
QVariant TComObject::Property(const QString &path)
{
    const QStringList steps = path.split(u'.');
    TComObject &alvo = resolve(steps, steps.size() - 1);
    const auto it = alvo.m_properties.find(chave(steps.last()));
    const QVariant valor = it == alvo.m_properties.end() ? QVariant() : it->second;
    Notify({TComCall::Kind::Get, path, valor, {}});
    return valor;
}

TComResult TComObject::Invoke(const QString &path, const QVariantList &arguments)
{
    const QStringList steps = path.split(u'.');
    TComObject &alvo = resolve(steps, steps.size() - 1);
    // Reported before the lookup, so an observer also hears calls to methods that do not exist,
    // and hears a call before whatever its method does.
    Notify({TComCall::Kind::Invoke, path, {}, arguments});
    const auto it = alvo.m_methods.find(chave(steps.last()));
    if (it == alvo.m_methods.end())
        throw Exception(QCoreApplication::translate("TComObject", "Método não suportado pelo objeto de automação: %1")
                            .arg(steps.last()));
    return it->second(alvo, arguments);
}

void TComObject::DefineMethod(const QString &name, Method method)
{
    m_methods[chave(name)] = std::move(method);
}

void TComObject::DefineCollection(const QString &name, std::function<TComObjectPtr()> itemClass)
{
    m_collections[chave(name)] = std::move(itemClass);
}

// Prefixes the path with this object's name at each level. Setting "Nome" on the first item of
// "Itens" is "Nome" at the item, "[0].Nome" at the collection and "Itens[0].Nome" above it: no dot
// goes before a bracket.
void TComObject::Notify(TComCall call)
{
    if (m_observer)
        m_observer(call);
    if (m_parent) {
        call.Path = m_nameInParent + (call.Path.startsWith(u'[') ? QString() : QStringLiteral(".")) + call.Path;
        m_parent->Notify(std::move(call));
    }
}

TComCollection::TComCollection(std::function<TComObjectPtr()> itemClass) : m_itemClass(std::move(itemClass))
{
    // The methods capture this, which holds because they live in the object's own map and objects
    // cannot be copied.
    DefineMethod(QStringLiteral("Clear"), [this](TComObject &, const QVariantList &) {
        detach();
        m_items.clear();
        return TComResult{};
    });
    DefineMethod(QStringLiteral("Add"), [this](TComObject &, const QVariantList &) {
        TComObjectPtr item = m_itemClass ? m_itemClass() : std::make_shared<TComObject>();
        // The index is the size before the insertion, so the first item is [0], and numbering
        // starts again after Clear.
        adopt(*item, u'[' + QString::number(m_items.size()) + u']');
        m_items.push_back(item);
        return TComResult{{}, item};
    });
    DefineMethod(QStringLiteral("Count"), [this](TComObject &, const QVariantList &) {
        return TComResult{Count(), {}};
    });
    DefineMethod(QStringLiteral("Item"), [this](TComObject &, const QVariantList &arguments) {
        // A call without arguments becomes index -1 and raises like any other index out of range.
        const int indice = arguments.isEmpty() ? -1 : arguments.first().toInt();
        if (indice < 0 || indice >= Count())
            throw Exception(QCoreApplication::translate("TComObject", "Índice fora da coleção: %1").arg(indice));
        return TComResult{{}, Item(indice)};
    });
}

TComCollection::~TComCollection()
{
    detach();
}

// Items held elsewhere outlive the collection or its clearing; from here on they no longer report
// to it.
void TComCollection::detach()
{
    for (const TComObjectPtr &item : m_items)
        item->m_parent = nullptr;
}

ComObjectFactory::Factory ComObjectFactory::Install(Factory factory)
{
    // A moved-from function has no defined content, so the slot must be assigned right after.
    Factory anterior = std::move(fabricaAtual());
    fabricaAtual() = std::move(factory);
    return anterior;
}

TComObjectPtr CreateOleObject(const QString &className)
{
    // An empty factory and one that returns null both end in the same exception.
    TComObjectPtr objeto = fabricaAtual() ? fabricaAtual()(className) : nullptr;
    if (!objeto)
        throw Exception(QCoreApplication::translate("TComObject", "Componente COM não registrado: %1").arg(className));
    return objeto;
}
