#pragma once
// The trip-monitoring core: the state, queries, REST client and failure
// record of the trip-monitoring window, without widgets, so the console
// drives it unseen and tests run headless. It checks the company's
// parameters, authenticates (Basic for 'T', a bearer token for 'P' and
// 'X'), runs the one routine every resource call follows, writes the
// integration log and runs the window's operations and buttons. The
// resources of each service and the operations' steps per layout plug in
// (RegistraPassos); the routing and load-release ones live in
// MonitoramentoViagensRoteirizador.cpp.
#include "integrations/core/JsonOrdenado.h"
#include "platform/core/FalhaServico.h"
#include "platform/core/HttpClient.h"
#include "platform/core/TQuery.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <optional>

// Colours of progress lines (blue-green-red, as the console takes them).
// Destaque is the system highlight colour, which each sink resolves.
namespace CorLog {
inline constexpr int Preto = 0x000000;
inline constexpr int Verde = 0x008000;
inline constexpr int Vermelho = 0x0000FF;
inline constexpr int Destaque = -1;
} // namespace CorLog

// Word appended to a log row's identifier.
enum class TTipoOperacaoLog { Inclusao = 0, Alteracao = 1, Consulta = 2, Exclusao = 3, Patch = 4 };
QString PalavraOperacaoLog(TTipoOperacaoLog tipo);

// How a button turns the failure's message into its line.
enum class TRegraMensagem { Nenhuma, A, B };

// Replaces each placeholder (":" + name) of the address by its value
// percent-encoded: whole tokens only (":id" is no part of ":id_viagem"),
// exact case, longest name first, every occurrence.
QString SubstituiMarcadores(const QString &endereco, const QList<QPair<QString, QString>> &marcadores);

// The deployment settings of the trip monitoring: the transfer time-out of
// one request ("MonitoramentoViagemTimeout", seconds, default 30) and the
// trip-risk service's application code ("MonitoramentoViagemCodigoAplicacao").
int TimeoutMonitoramentoMs();
// The operations' steps of each service, registered once before the first
// window runs one (each service's unit defines its own).
void RegistraPassosRoteirizador();
void RegistraPassosTrafegus();
void RegistraPassosRotas();
QString CodigoAplicacaoMonitoramento();

class TMonitoramentoViagens
{
    Q_DECLARE_TR_FUNCTIONS(TF_IntegracaoMonitoramentoViagens)

public:
    TMonitoramentoViagens();
    virtual ~TMonitoramentoViagens();
    TMonitoramentoViagens(const TMonitoramentoViagens &) = delete;
    TMonitoramentoViagens &operator=(const TMonitoramentoViagens &) = delete;

    // ---- State (public, as the window's published fields) -------------
    int vCodigoEmpresa = 0;
    double vSequencialRomaneio = 0;
    QString vForm;
    int vIdApi = 0;
    QString actionButton;
    bool vErro = false;
    bool vViagemFaturada = false;
    int vStatusCode = 0;
    QString vRecurso, vJsonEnvio, vIdentificador, vJsonRetorno, vMsgRetorno;
    QString accessToken;
    double vSequencialPedido = 0, vSequencialProduto = 0, vSequencialItemPedido = 0, vSequencialNota = 0,
           vSequencialItemNota = 0, vCodigoCliente = 0, vSequencialTipoCliente = 0;
    QString vIdRota;
    // The routing that "Cancelar Rotas" cancels, set by whoever opens the
    // window (0: none, and nothing is sent).
    double vidRetornoRoteirizador = 0;
    bool vExisteTransportadora = false;
    QString vIntegracao;

    // ---- Queries (on "Data_Base") -------------------------------------
    TQuery Q_Parametros, Q_Romaneio, Q_ParametrosIntegracao, Q_ValidaToken, Q_ValidaStatusRomaneio,
        Q_ValidaRotaIdRomaneio, Q_ValidaRotaMonitoramentoPOI;

    // ---- REST client --------------------------------------------------
    // The authenticator Autenticacao chose stays for every call of the
    // operation; the client's reset (each resource call) keeps it.
    HttpClient restClient;
    // The last reply received (status 0 when none came).
    HttpResponse restResponse;
    // That reply as the clerk may read it (FalhaServico): its text when it
    // reads, else the sentence of its failure. Lines and messages show this.
    const QString &RespostaLegivel() const { return m_respostaLegivel; }
    // The same as a line or message of its own: a failure's sentence
    // begins in capitals and ends in a full stop.
    QString RespostaSozinha() const;

    // ---- Sinks and clock ----------------------------------------------
    // The window's own progress box; the console's log takes the lines
    // instead while the console is visible (MonitoramentoViagensConsole).
    std::function<void(const QString &texto, int cor)> linhaJanela;
    // Told when a button's operation starts and when it ends.
    std::function<void(bool ocupado)> aoOcupar;
    // Local time of token validity and of the log's stamps.
    std::function<QDateTime()> relogio = [] { return QDateTime::currentDateTime(); };

    // The company's layout code ('P', 'T', 'X'; trimmed; empty without a row).
    QString Layout() const;
    // The load list's number as lines and keys write it.
    QString Numero() const;

    // ---- Start-up -----------------------------------------------------
    void FormShow();
    // The window rebinds its header after the base opened the queries.
    virtual void CarregaDadosRomaneio(double CodigoEmpresa, double SequencialRomaneio);
    // Layout 'X' groups of queries, which the delivery-monitoring resources
    // register; nothing for other names or layouts.
    void openQuerys(const QString &vProcesso);
    using TGrupoQuerys = std::function<void(TMonitoramentoViagens &)>;
    static void RegistraGrupoQuerys(const QString &vProcesso, TGrupoQuerys grupo);

    // ---- Checks and authentication ------------------------------------
    bool ValidaParametrizacao(double AIdAPI, const QString &AIntegracao);
    bool Autenticacao(double AIdAPI, const QString &ARecurso);

    // ---- One resource call --------------------------------------------
    struct TResposta
    {
        int status = 0;
        QString texto;                // as received: for the log and the member searches
        // As the clerk may read it (FalhaServico): the text when it reads,
        // else the sentence of what became of the exchange. Lines and
        // messages show this, never texto.
        QString legivel;
        // legivel as a line or message of its own (RespostaSozinha).
        QString sozinha() const;
        std::optional<TJson> objeto;  // the reply when it is a JSON object
        // A member of the reply object read directly: raises (the call
        // fails) when the reply is no object or lacks it.
        QString membro(const std::string &nome) const;
    };
    struct TChamada
    {
        QString rotulo;          // vRecurso on failure
        QString linhaInicio;     // black line before the call
        // The record the call is for, as a failure names it ("a entrega do
        // pedido 701"); empty: the load list.
        QString registro;
        QList<QPair<QString, QString>> marcadores;
        QString sufixo;          // appended to the address, percent-encoded
        // Query pairs appended after the suffix as name=value joined by "&"
        // (the registered address carries its own "?"), values percent-encoded.
        QList<QPair<QString, QString>> consulta;
        QByteArray verbo = "GET";
        QString corpo;           // JSON text; GET sends none
        bool envioApenasUrl = false;  // the request text is the address
        QString textoPendente;   // vIdentificador on failure
        // The success test; may read members directly (TResposta::membro).
        std::function<bool(const TResposta &)> sucesso;
        // Write-back, lines and log row of a success.
        std::function<void(const TResposta &, const QString &envio)> aoSucesso;
        // The failure's line; it reads the reply as the clerk may (texto
        // holds legivel there).
        std::function<QString(const TResposta &)> linhaFalha;
        bool abortaNaFalha = true;
        // A failed registry check aborts, or only reports (red line, failure
        // record, vErro, result False) and the request goes out all the same.
        bool abortaNaVerificacao = true;
    };
    // The steps every resource call takes: registry checks, address,
    // headers, body, exchange, success test, write-back or failure record.
    // True on success; a failure aborts silently or returns False.
    bool ChamaRecurso(double AIdAPI, const QString &ARecurso, const TChamada &chamada);
    // The resource's address with its placeholders replaced (the lookup
    // must stand on the resource).
    QString EnderecoRecurso(const QList<QPair<QString, QString>> &marcadores) const;
    // One bound statement on "Data_Base": status_monitoramento of the load list.
    void GravaStatusMonitoramento(const QString &status);

    // ---- Log and helpers ----------------------------------------------
    void exibirLog(const QString &texto, int cor);
    double Sequence(const QString &ANome_Sequence);
    void ValidaStatusCode(int status);
    void GravaLogIntegracao(const QString &ANomeRecurso, TTipoOperacaoLog ATipo, double AIdAPI, int AStatusCode,
                            const QString &AChave, const QString &AJsonEnvio, const QString &AJsonRetorno,
                            const QString &AIdentificador);
    QString getCamposJsonString(const QString &json, const QString &value) const;

    // ---- Operations ---------------------------------------------------
    enum class TOperacao { Envia, Resolve, Cancela, EnviaCarga, EnviaPedido, RoteirizadorRetorno,
                           RoteirizadorCancelaRotas };
    // The steps of an operation for one layout, after the common start.
    using TPassos = std::function<void(TMonitoramentoViagens &, double AIdAPI)>;
    static void RegistraPassos(TOperacao operacao, const QString &layout, TPassos passos);

    QString OperacaoEnvia(double AIdAPI, const QString &AIntegracao);
    QString OperacaoResolve(double AIdAPI, const QString &AIntegracao);
    QString OperacaoCancela(double AIdAPI, const QString &AIntegracao);
    QString OperacaoEnviaCarga(double AIdAPI, const QString &AIntegracao);
    QString OperacaoEnviaPedido(double AIdAPI, const QString &AIntegracao);
    QString OperacaoRoteirizadorRetorno(double AIdAPI, const QString &AIntegracao);
    QString OperacaoRoteirizadorCancelaRotas(double AIdAPI, const QString &AIntegracao);
    QString OperacaoRoteirizadorCancelaPedidos(double AIdAPI, const QString &AIntegracao);
    // status_monitoramento as the parameter check read it ("0" when null).
    QString StatusRomaneio() const;

    // ---- Buttons ------------------------------------------------------
    // Runs the button's operation: clears the failure texts, and turns any
    // exception into one line (by the rule) and one log row. Ignored while
    // another button's operation runs. Never raises.
    void ExecutaBotao(TOperacao operacao, const QString &acao, TRegraMensagem regra, int corFalha);
    bool Ocupado() const { return m_ocupado; }

    // ---- 'T': trip-risk monitoring (MonitoramentoViagensTrafegus*.cpp) --
    TQuery Q_BuscaAjudanteRomaneio, Q_InserirViagemTrafegus, Q_VeiculoTrafegus, Q_MotoristaTrafegus,
        Q_OrigemEmpresaTrafegus, Q_LocalEntregaTrafegus, Q_ConhecimentosTrafegus, Q_NFeConhecimentosTrafegus,
        Q_ClienteUltimaEntregaTrafegus, Q_ConhecimentoUltimaEntregaTrafegus;
    bool BuscarVeiculoTrafegus(double AIdAPI, const QString &ARecurso);
    bool BuscarMotorista(double AIdAPI, const QString &ARecurso);
    bool BuscarAjudante(double AIdAPI, const QString &ARecurso);
    bool BuscarTransportador(double AIdAPI, const QString &ARecurso);
    bool EnviarVeiculoTrafegus(double AIdAPI, const QString &ARecurso);
    bool EnviarMotorista(double AIdAPI, const QString &ARecurso);
    bool EnviarAjudante(double AIdAPI, const QString &ARecurso);
    bool EnviarTransportador(double AIdAPI, const QString &ARecurso);
    bool AtualizarVeiculo(double AIdAPI, const QString &ARecurso);
    bool AtualizarMotorista(double AIdAPI, const QString &ARecurso);
    bool AtualizarAjudante(double AIdAPI, const QString &ARecurso);
    bool InserirViagem(double AIdAPI, const QString &ARecurso);
    bool AtualizarViagem(double AIdAPI, const QString &ARecurso);
    bool CancelarViagem(double AIdAPI, const QString &ARecurso);
    // The trip's body as InserirViagem sends it, from the trip queries as
    // they stand, the times from the core's clock.
    QString CorpoViagemTrafegus();
    // The service's application code for the header of every request; a
    // missing or malformed setting fails the call before it leaves.
    QString CodigoAplicacaoTrafegus(const QString &rotulo);
    friend struct TTrafegus;

    // ---- 'P': routing and load release -------------------------------
    bool ConfirmarCarregamento(double AIdAPI, const QString &ARecurso);
    bool LiberarViagem(double AIdAPI, const QString &ARecurso);
    bool ConsultarLiberacaoViagem(double AIdAPI, const QString &ARecurso);
    bool ReverterLiberacaoViagem(double AIdAPI, const QString &ARecurso);

    // ---- 'X': delivery monitoring (MonitoramentoViagensEntregas*.cpp) --
    // Values of the suite's order-routing window, which this module never
    // opens, handed over by whoever opens this one: the vehicle of
    // "Envia Carga" (none: nothing is sent), the client type's name of the
    // order send (empty: its description in kaldo_fin.tipo_cliente) and
    // the default freight of the route import (none: the company's
    // kaldo_ven.parametros.frete_padrao, see FretePadrao).
    std::optional<double> vCodigoEquipamento;
    QString vDescricaoTipoCliente;
    std::optional<double> vFretePadrao;
    // The default freight handed over, else the company's; none without either.
    std::optional<double> FretePadrao();

    TQuery Q_ViagemFaturada, Q_Entregas, Q_NotasFiscais, Q_ItensNotasFiscais, Q_Pedido, Q_Peso, Q_ItemPedido,
        Q_ValidaClienteRavex, Q_PedidoIntegracao, Q_TipoVeiculo, Q_Veiculo;

    // The registry checks of a call, reported (red line, failure record,
    // vErro) without aborting; true when both passed.
    bool VerificaRecurso(double AIdAPI, const QString &ARecurso, const QString &rotulo);

    // The trip or delivery the last lookup found and stored for the row
    // the send was about to register (empty: none), so nothing is posted
    // for it again.
    QString vViagemLocalizada, vEntregaLocalizada;

    // "a viagem faturada do romaneio N", as the trip's calls name it.
    QString registroViagemFaturada() const;
    bool localizarViagemFaturadaIdentificador(double AIdAPI, const QString &ARecurso);
    bool enviarViagemFaturada(double AIdAPI, const QString &ARecurso);
    bool localizarEntrega(double AIdAPI, const QString &ARecurso);
    bool enviarEntrega(double AIdAPI, const QString &ARecurso);
    bool enviarNotasFiscais(double AIdAPI, const QString &ARecurso);
    bool enviarItensNotasFiscais(double AIdAPI, const QString &ARecurso);
    bool cancelarViagemFaturada(double AIdAPI, const QString &ARecurso);
    bool enviarGrupoReferencia(double AIdAPI, const QString &ARecurso);
    bool enviarPontoReferencia(double AIdAPI, const QString &ARecurso);
    bool alterarPontoReferencia(double AIdAPI, const QString &ARecurso);
    bool enviarProdutos(double AIdAPI, const QString &ARecurso);
    bool enviarPedido(double AIdAPI, const QString &ARecurso);
    bool enviarItensPedido(double AIdAPI, const QString &ARecurso);
    bool enviarTipoVeiculo(double AIdAPI, const QString &ARecurso);
    bool localizarTransportadora(double AIdAPI, const QString &ARecurso);
    bool enviarVeiculoRavex(double AIdAPI, const QString &ARecurso);
    bool alterarVeiculoRavex(double AIdAPI, const QString &ARecurso);
    bool ObterEstado(double AIdAPI, const QString &ARecurso);
    bool ObterCidade(double AIdAPI, const QString &ARecurso);

private:
    // Gives the delivery-monitoring queries their SQL and registers the
    // layout's steps (once), as this object is built.
    struct TPreparoEntregas
    {
        explicit TPreparoEntregas(TMonitoramentoViagens &m);
    };
    TPreparoEntregas m_preparoEntregas{*this};
    // The service's id of the invoice whose items are being sent.
    QString m_idNotaMonitoramento;

public:
    // The items of the invoice vSequencialNota (id idMonitoramentoNota at
    // the service) that the service does not know yet, after the line; false
    // when one could not be sent, which stops the rest.
    bool EnviaItensNota(double AIdAPI, const QString &idMonitoramentoNota, const QString &linha);

private:
    enum class TAutenticador { Nenhum, Basic, Bearer };
    TAutenticador m_autenticador = TAutenticador::Nenhum;
    QString m_usuario, m_senha;
    bool m_ocupado = false;
    QString m_respostaLegivel;

    // Fails one rule of the parameter check or the registry: 999, red line, vErro.
    void falhaRegra(const QString &rotulo, const QString &identificador, const QString &mensagem);
    // The registry checks of a call (login data, resource of this API).
    void verificaRecurso(double AIdAPI, const QString &ARecurso, const QString &rotulo);
    void abreRecurso(double AIdAPI, const QString &ARecurso);
    bool inicioComum(double AIdAPI, const QString &AIntegracao);
    void executaPassos(TOperacao operacao, double AIdAPI);
    // The exchange with redirections followed by the registry's rule.
    HttpResponse troca(HttpRequest requisicao);
    // The record, the place to check and whether the request may change
    // anything, as a failure of the call tells them.
    TAssuntoServico assuntoDaChamada(const TChamada &chamada, const QByteArray &verbo) const;
    void aplicaAutenticador(HttpRequest &requisicao) const;
    void solicitaToken(double AIdAPI, const QString &ARecurso, const QString &layout);
    QString mensagemDaRegra(TRegraMensagem regra, const QString &mensagem) const;

public:
    // ---- Route import and route cancellation (MonitoramentoViagensRotas.cpp)
    // The routes of the one-day window after the import resource's stamp,
    // each a new load list for the route's vehicle with the route's orders
    // linked to it; one transaction per route.
    bool obterRotas(double AIdAPI, const QString &ARecurso);
    // The orders of the route vIdRota, linked to the load list
    // vSequencialRomaneio; true when every order was accepted.
    bool obterItensRota(double AIdAPI, const QString &ARecurso, const QString &APlaca, double idRetornoRoterizador);
    bool cancelarRota(double AIdAPI, const QString &ARecurso);
    bool cancelarPedido(double AIdAPI, const QString &ARecurso);

private:
    // The statements of the route import, given their SQL on first use.
    struct TQuerysRotas
    {
        TQuery veiculo, rotaImportada, foraEmpresa, vinculado, cancelado, insereRetorno, insereRomaneio,
            inserePedido, vinculaPedido, insereInconsistencia;
    };
    TQuerysRotas m_rotas;
    friend struct TRotas;
    // The equipment code of the active vehicle with the plate; without one
    // the inconsistency row is committed, the red line written and the
    // import aborted.
    int BuscaCodigoVeiculo(const QString &placa, int empresa, double romaneio);
    // Each true, after its red line, when the order fails its check.
    bool PedidoForaEmpresa(const QString &placa, int empresa, double pedido);
    bool PedidoVinculadoRomaneio(const QString &placa, int empresa, double pedido);
    bool PedidoCancelado(const QString &placa, int empresa, double pedido);
};
