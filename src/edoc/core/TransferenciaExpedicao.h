#pragma once
// The box transfer as the cancellation dialog reaches it: a window made
// around each call (owner the dialog) and released right after it, even
// when the call raises. The console's area installs the factory that makes
// TF_ExportacaoProdutosExpedidos; tests install the recorder below.
#include <QList>
#include <QString>
#include <functional>
#include <memory>

class QObject;

class TTransferenciaExpedicao
{
public:
    virtual ~TTransferenciaExpedicao() = default;
    // Moves every box of the origin order to the destination (the window is
    // shown for the pair; composite or similar origins are moved item by
    // item by the user).
    virtual void SetarPedidoOrigemDestino(double AOrigem, double ADestino) = 0;
    // Moves the boxes back from the destination without showing the window;
    // false when they must be moved back by hand (the window said so).
    virtual bool DesfazerTransferenciaPedidoOrigemDestino(double AOrigem, double ADestino) = 0;
    // After SetarPedidoOrigemDestino: no box is left on the origin order.
    virtual bool vFinalizadaTransferencia() const = 0;
};

using TFabricaTransferenciaExpedicao = std::function<std::unique_ptr<TTransferenciaExpedicao>(QObject *owner)>;

// Installs the factory (nullptr removes it); returns the one it replaces.
TFabricaTransferenciaExpedicao DefineFabricaTransferenciaExpedicao(TFabricaTransferenciaExpedicao fabrica);
bool TransferenciaExpedicaoDisponivel();
// A new transfer window from the installed factory; nullptr without one.
std::unique_ptr<TTransferenciaExpedicao> CriaTransferenciaExpedicao(QObject *owner);

// For tests: a factory whose windows record each call and answer as told.
class TGravadorTransferenciaExpedicao
{
public:
    struct Chamada
    {
        QString operacao;  // "SetarPedidoOrigemDestino" or "DesfazerTransferenciaPedidoOrigemDestino"
        double origem = 0;
        double destino = 0;
    };

    // Installs itself for its lifetime.
    TGravadorTransferenciaExpedicao();
    ~TGravadorTransferenciaExpedicao();
    TGravadorTransferenciaExpedicao(const TGravadorTransferenciaExpedicao &) = delete;
    TGravadorTransferenciaExpedicao &operator=(const TGravadorTransferenciaExpedicao &) = delete;

    QList<Chamada> chamadas;
    int criados = 0;
    int liberados = 0;
    QObject *ultimoDono = nullptr;
    // What the windows answer: vFinalizadaTransferencia after a transfer and
    // the result of an undo.
    bool finalizada = true;
    bool desfeita = true;
    // Raised by either call after recording, when not empty.
    QString falha;

private:
    TFabricaTransferenciaExpedicao m_anterior;
    std::shared_ptr<bool> m_vivo;
};
