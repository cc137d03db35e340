#pragma once
// The notification composer: the user writes one message for a list of
// entities; the window proposes the process's sender, fills the recipients
// with the entities' addresses of the process's type, offers the process's
// templates, takes attachments, checks the addresses, records new ones in
// the entity's list and queues one notification per chosen recipient.
// notificar and the size text also serve callers that never show it.
#include "framework/C_Form5.h"
#include "framework/core/Notificacoes.h"

#include <memory>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QToolButton;
class QTreeWidget;
class TcxGridDBTableView;
class TDataSource;
class TMemDataSet;
class TMemo;
class TQuery;

class TF_Notify : public TF_Single_Form5
{
    Q_OBJECT

public:
    explicit TF_Notify(QWidget *owner = nullptr);
    ~TF_Notify() override;

    // Prepares the window for the process, the table the notifications refer
    // to, the caller's entities (entity id as text → TEntidade) and the
    // company; the caller then shows it modally.
    void gerenciarNotificacoes(double idTipoProcesso, const QString &tabela, const TListaObjetos<TEntidade> &ListaEntidade,
                               double vCodigoEmpresa, bool vExibiListaAnexos);
    // Queues the list's notifications; true only when every notification
    // and attachment was queued. Failures are shown one by one.
    bool notificar(const TListaNotificacoes &pListaNotificacoes);
    // Shows the first failing check; false then.
    bool validarListaDeEmail(const TListaNotificacoes &pListaNotificacoes);
    void gravarEmailsEntidade(const TListaNotificacoes &pListaNotificacoes);
    // Keeps a copy of the attachment for the entity (0: every recipient)
    // under its name; a name already attached is refused with a warning.
    bool adicionarAnexo(const TAnexo &anexo, double idEntidade);
    void removerAnexo(const QString &arquivo);
    static QString SubstituiVariavelMensagem(const TListaObjetos<TTag> &ListaTags, const QString &mensagemOriginal);
    static QString getTamanhoArquivoFormatado(const QString &Caminho);
    static qint64 TamanhoArquivoBytes(const QString &arquivo);
    void alimentarGridDestinatario(const TListaObjetos<TEntidade> &ListaEntidade);
    void alimentarListaNotificacoes();

    double idProcesso = 0;
    double codigoEmpresa = 0;
    QString vTabela;
    TListaNotificacoes listaNotificacoes;
    std::unique_ptr<TListaObjetos<TAnexo>> listaAnexos;
    TListaObjetos<TEntidade> ListaEntidades;
    std::shared_ptr<TNotificacoes> notificacoes;

    QLabel *lblRemetente;
    QComboBox *cmbRemetente;
    QLabel *lblAssunto;
    QLineEdit *edtAssunto;
    QToolButton *btnLocalizarAssunto;
    QLabel *lblMensagem;
    TMemo *meMensagens;
    QFrame *grpDestinatarios;
    TcxGridDBTableView *grdDestinatarios;
    QToolButton *btnEmailDestinatario;
    QToolButton *b_SelecionarTodos;
    QToolButton *b_DesmarcarTodos;
    QToolButton *b_InverterSelecao;
    QFrame *pnlAnexo;
    QTreeWidget *lvAnexos;
    QToolButton *btnAnexarArquivo;
    QToolButton *btnRemoverAnexo;
    QToolButton *btnEnviar;

    std::unique_ptr<TMemDataSet> qryDestinatario;
    std::unique_ptr<TDataSource> dsDestinatario;
    std::unique_ptr<TQuery> qryRemetente;
    std::unique_ptr<TQuery> qryEntidade;

    void FormCreate() override;
    void FormShow() override;
    void FormDestroy() override;
    virtual void btnEnviarClick();
    virtual void btnLocalizarAssuntoClick();
    virtual void btnEmailDestinatarioClick();
    virtual void btnAnexarArquivoClick();
    virtual void btnRemoverAnexoClick();
    virtual void lvAnexosDblClick();
    virtual void b_SelecionarTodosClick();
    virtual void b_DesmarcarTodosClick();
    virtual void b_InverterSelecaoClick();

private:
    void marcaTodos(const std::function<int(int)> &novo);
    void listaAnexo(const TAnexo &anexo);
    void acrescentaEmail(const QString &email);
};
