#pragma once
// The meat-traceability export of a load list: each qualifying order's
// document is built, stored (kaldo_ven.safetrace, kaldo_ven.safetrace_pedido),
// sent through the sender library and the outcome recorded on the load
// list's row; a failed run queues an e-mail notice and reports the failure.
//
// ServicoSafeTrace is the console's seam: IntegrarSafeTrace calls the
// installed service. The integrations' windows library installs
// TIntegracaoSafeTrace (with the error box of a failed notice) when the
// module loads; without it the default fails naming the missing service.
#include <QString>
#include <functional>

namespace WSIntegracaoSafeTrace {
class romaneio;
}

class ServicoSafeTrace
{
public:
    virtual ~ServicoSafeTrace() = default;

    // XML: the in/out document text (the console passes it empty).
    // Operacao 1 (the console's send) stores each order's document before
    // it is sent; any other value sends what is stored.
    virtual void IntegrarSafeTrace(QString &XML, int Operacao, double CodigoEmpresa, double SequencialRomaneio) = 0;

    static ServicoSafeTrace &Instance();
    // Installs the service (or a test's fake); returns the one replaced.
    // nullptr restores the default, which fails every call.
    static ServicoSafeTrace *Install(ServicoSafeTrace *servico);
};

// The installed service's run.
void IntegrarSafeTrace(QString &XML, int Operacao, double CodigoEmpresa, double SequencialRomaneio);

// The company's settings of the export (kaldo_ven.parametros).
struct TParametrosSafeTrace
{
    int integraSafeTrace = 0;
    QString url, usuario, senha, destinatario, host;
    double idAutoTexto = 0;
};

class TIntegracaoSafeTrace final : public ServicoSafeTrace
{
public:
    // How a notice that could not be queued is shown (an error box with an
    // OK button); nothing when unset.
    std::function<void(const QString &mensagem)> ErroNotificacao;

    // Does nothing unless the company exports; raises the first missing
    // setting's message untouched; a failed run raises "Falha no envio do
    // XML. Erro: " + the failure's message after marking the load list 'P'
    // and queueing the notice.
    void IntegrarSafeTrace(QString &XML, int Operacao, double CodigoEmpresa, double SequencialRomaneio) override;

    static TParametrosSafeTrace LeParametros(double CodigoEmpresa);
    // Stores the load list's document and each order's, inserting the rows
    // the first time and updating them afterwards, in one transaction.
    static void GravarXMLSafeTrace(const WSIntegracaoSafeTrace::romaneio &Romaneio, double SequencialRomaneio);
    // Sends the order's stored document on a connection of its own
    // ("SafeTrace"), closed again whatever happens; replies of several rows
    // are joined with ", ". An order without a stored document sends nothing
    // and answers an empty reply.
    static QString EnviaXMLSafeTrace(const QString &URL, const QString &Usuario, const QString &Senha,
                                     double SequencialRomaneio, double SequencialPedido);
    // The load list's row: the situation with the send's time and user.
    static void MarcarEnvioSafeTrace(const QString &Situacao, double SequencialRomaneio);
    // The situation alone; 'E' also records the send's time and user.
    static void AtualizarSituacaoSafeTrace(const QString &Situacao, double SequencialRomaneio);
    // Queues the failure notice (kaldo.notificacao) in one transaction; an
    // insert that fails is shown through ErroNotificacao and the call
    // returns normally. Reading the template, the key or the notice's
    // number raises.
    void NotificaFalhaSafeTrace(const QString &Destinatario, const QString &Retorno, double SequencialRomaneio,
                                double IdAutoTexto, double CodigoEmpresa) const;

private:
    static bool possuiXmlGravado(double SequencialRomaneio, qlonglong SequencialPedido);
};
