#pragma once
// "Exportação de Produtos Expedidos": moves shipped boxes from the sales
// order they were shipped on (origin) to another order (destination), or
// back, by hand or for the cancellation dialog (SetarPedidoOrigemDestino,
// DesfazerTransferenciaPedidoOrigemDestino). Each order lives on the local
// database or on the master; the look-ups and the moves run in the core's
// TTransferenciaCaixas, the window holds the edits, the two box lists and
// their buttons.
#include "edoc/core/TransferenciaCaixas.h"
#include "framework/C_Form.h"
#include "platform/core/TDataSource.h"
#include "platform/core/TQuery.h"

#include <memory>

class QFrame;
class QGroupBox;
class QLabel;
class QToolButton;
class TEdit;
class TNumEdit;
class TcxGridDBTableView;

class TF_ExportacaoProdutosExpedidos : public TF_Single_Form
{
    Q_OBJECT

public:
    explicit TF_ExportacaoProdutosExpedidos(QWidget *owner = nullptr);
    ~TF_ExportacaoProdutosExpedidos() override;

    // The engine before the lists: the master connection it holds outlives
    // the lists that read over it.
    std::unique_ptr<TTransferenciaCaixas> Transferencia;

    // Box lists and their templates (local and master).
    TQuery Q_Pedido_Normal;
    TQuery Q_Pedido_DBLink;
    TQuery Q_Origem;
    TQuery Q_Destino;
    TDataSource DS_Origem;
    TDataSource DS_Destino;

    QGroupBox *grpOrigem, *grpDestino;
    QFrame *pnlOrigem, *pnlDestino, *pnlBotoes;
    TNumEdit *nedtPedOrigem, *nedtPedDestino;
    QToolButton *btnPsqPedOrigem, *btnPsqPedDestino;
    QLabel *lblClienteOrigem, *lblClienteDestino;
    TEdit *Edt_ItemOrigem, *Edt_ItemDestino;
    QToolButton *b_item_origem, *b_item_destino;
    QLabel *lblItemOrigem, *lblItemDestino;
    TcxGridDBTableView *cxGridOrigem, *cxGridDestino;
    QToolButton *btnOrigemDestino, *btnOrigemDestinoTodos, *btnDestinoOrigem, *btnDestinoOrigemTodos;

    double pedidoOrigemAntigo = 0, pedidoDestinoAntigo = 0;
    QString link_PedidoOrigem, link_PedidoDestino;
    double nSeqItemPedidoOrigem = 0, nSeqItemPedidoDestino = 0;
    double nTodos = 0;
    bool executandoCancelamentoNFe = false;
    bool vDesfazerTransferenciaPedido = false;
    bool vSimilarComposicao = true;
    bool vFinalizadaTransferencia = false;

    void SetarPedidoOrigemDestino(double AOrigem, double ADestino);
    bool DesfazerTransferenciaPedidoOrigemDestino(double AOrigem, double ADestino);

    void FormCreate() override;
    void FormShow() override;
    void FormClose(TCloseAction &action) override;
    virtual void nedtPedOrigemExit();
    virtual void nedtPedDestinoExit();
    virtual void Edt_ItemOrigemExit();
    virtual void Edt_ItemDestinoExit();
    virtual void btnPsqPedOrigemClick();
    virtual void btnPsqPedDestinoClick();
    virtual void b_item_origemClick();
    virtual void b_item_destinoClick();
    // F3 (key code 114) clicks the edit's search button.
    virtual void nedtPedOrigemKeyDown(int &key);
    virtual void nedtPedDestinoKeyDown(int &key);
    virtual void Edt_ItemOrigemKeyDown(int &key);
    virtual void Edt_ItemDestinoKeyDown(int &key);
    virtual void btnOrigemDestinoClick();
    virtual void btnOrigemDestinoTodosClick();
    virtual void btnDestinoOrigemClick();
    virtual void btnDestinoOrigemTodosClick();
    virtual void Q_OrigemAfterOpen();
    virtual void Q_DestinoAfterOpen();
    virtual void Q_OrigemAfterScroll();
    virtual void Q_DestinoAfterScroll();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Lado;
    Lado origem();
    Lado destino();
    void habilitaBotoes();
    void transferirCaixas(const Lado &fonte, const Lado &alvo, double itemAlvo, const QString &modoFonte,
                          const QString &modoAlvo, bool todos);
    bool excluiControleEtiquetaRetorno(const QString &numeroCaixa, double origemPedido, double destinoPedido);
    void buscaPedido(const Lado &lado);
    void escolheItem(const Lado &lado);
    void abreCaixas(TQuery &lista, const QString &tipo, double pedido, double codigoProduto);
    void reabre(TQuery &lista);
    bool perguntaTransferencia(const QString &pergunta);
    [[noreturn]] void recusa(const QString &texto, QWidget *foco = nullptr);
    void pesquisaItem(const Lado &lado);
    void formataPeso(TQuery &lista);

    bool m_emSaida = false;
};

extern TF_ExportacaoProdutosExpedidos *F_ExportacaoProdutosExpedidos;

// Installs the factory through which the cancellation dialog reaches this
// window (edoc/core/TransferenciaExpedicao); the module does it when it
// loads.
void InstalaTransferenciaExpedicao();
