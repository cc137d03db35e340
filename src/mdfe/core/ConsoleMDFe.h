#pragma once
// The console the list's e-Doc button opens for the ticked manifests. The
// list knows the console only through this seam: the console's area
// installs a factory that creates its window with the list as owner, stores
// it in F_eDoc and gives it back wrapped here; the list calls
// gerenciarMDFe and then frees it (also after a failure). Tests install a
// recorder. Without a factory the list leaves the ids under key 16 and says
// the console is not available.
#include <QList>
#include <QVariant>
#include <functional>
#include <memory>

class QObject;

class TConsoleMDFe
{
public:
    virtual ~TConsoleMDFe() = default;
    // Opens the console on the manifests under key 16 of KALDO.CLAUSULA_IN
    // (modal; it shows only the released ones among them).
    virtual void gerenciarMDFe() = 0;
};

// owner: the list window, the console's owner for the hand-over.
using TFabricaConsoleMDFe = std::function<std::unique_ptr<TConsoleMDFe>(QObject *owner)>;

// Installs the factory (nullptr removes it); returns the one it replaces.
TFabricaConsoleMDFe DefineFabricaConsoleMDFe(TFabricaConsoleMDFe fabrica);
bool ConsoleMDFeDisponivel();
// A new console from the installed factory; nullptr without one.
std::unique_ptr<TConsoleMDFe> CriaConsoleMDFe(QObject *owner);

// For tests: a factory whose consoles record, at each gerenciarMDFe, the
// numbers stored under key 16 at that moment, and can be told to fail.
class TGravadorConsoleMDFe
{
public:
    // Installs itself for its lifetime.
    TGravadorConsoleMDFe();
    ~TGravadorConsoleMDFe();
    TGravadorConsoleMDFe(const TGravadorConsoleMDFe &) = delete;
    TGravadorConsoleMDFe &operator=(const TGravadorConsoleMDFe &) = delete;

    // One entry per gerenciarMDFe: the NUMERO values under key 16, ascending.
    QList<QList<qlonglong>> chamadas;
    int criados = 0;
    int liberados = 0;
    QObject *ultimoDono = nullptr;
    // Raised by gerenciarMDFe after recording, when not empty.
    QString falha;

private:
    TFabricaConsoleMDFe m_anterior;
    std::shared_ptr<bool> m_vivo;
};
