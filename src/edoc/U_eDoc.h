#pragma once
// The electronic-document console "Gerenciador e-Doc": one tab per document
// kind, a toolbar acting on the documents ticked in the visible tab, the
// manager panel (environment, emission mode, service status, certificate),
// the progress log and the user's print preference.
//
// Components, queries and state are public, as a form's published members
// are: the operations of each document kind, the console's dialogs and the
// printing code live in units of their own and reach them through F_eDoc.
//
// Units of the class:
//   U_eDoc.cpp              the frame, the manager client, modes and status
//   U_eDocMDFeEnvio.cpp     manifest send, TX2 content, status writers, resolve
//   U_eDocMDFeEventos.cpp   manifest cancellation, closure, driver event,
//                           e-mail, XML, observations and mode change
//   U_eDocImpressao.cpp     printing, preview and XML export through the manager
//   U_eDocNFeTX2.cpp        NF-e TX2 block and the NF-e status writers
//   U_eDocNFe.cpp           NF-e and purchase-order tabs: entries
//   U_eDocNFeEnvio.cpp      NF-e send, resolve, service status and mode
//   U_eDocNFeEventos.cpp    NF-e and NFS-e cancellation, e-mail and XML export
//   U_eDocCTe.cpp           CT-e and trip tabs: lists, ticks, manifests of a trip, modes
//   U_eDocCTeEnvio.cpp      CT-e send, TX2 block, status writers, resolve, status, mode
//   U_eDocNFCe.cpp          point-of-sale coupons: session, log, status writers,
//                           manager status and modes, NFC-e TX2 text
//   U_eDocNFCeEnvio.cpp     coupon send, consult, resolve, re-send and discard
//   U_eDocNFCeEventos.cpp   coupon cancellation, voiding, printing, e-mail, XML
//   U_eDocCFe.cpp           CF-e SAT send, re-send and cancellation
//   U_eDocConferencia.cpp   conference reports of documents not yet authorised
//   U_eDocCartaFrete.cpp    freight letters and trip fuelling orders
//   U_eDocComprovantes.cpp  delivery receipts and stub lists
//   U_eDocDesfazerFaturamento.cpp  undoing the invoicing of load-list notes and trip CT-e
//   U_eDocSeguimentosViagem.cpp    trip-monitoring and traceability follow-ups
//   U_eDocBoletos.cpp       bank slips of sent invoices and their registration
//   U_eDocPagamentos.cpp    card and Supplier Pay steps of invoicing
//   U_eDocImpressaoFormulario.cpp  invoices on pre-printed forms
//   U_eDocDocumentosFinanceiros.cpp  trade bills, slips, vouchers and pending stubs of invoices
#include "edoc/core/CupomNFCe.h"
#include "edoc/core/ManagerClient.h"
#include "edoc/core/NFCeTX2.h"
#include "edoc/core/NFeTX2.h"
#include "edoc/core/StatusNFCe.h"
#include "edoc/core/TNFCe.h"
#include "edoc/core/TCTe.h"
#include "edoc/core/TNFe.h"
#include "edoc/core/TMDFe.h"
#include "edoc/core/TRetornoManager.h"
#include "framework/C_Form5.h"
#include "platform/core/ReportModel.h"
#include "platform/core/TQuery.h"
#include "platform/core/TUpdateSQL.h"

#include <QImage>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct TTipoDocumento;

struct TXMLAverbacao;
class TViagemMonitoramento;

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTextEdit;
class QTimer;
class QToolButton;
class TEnvioMDFe;
class TEnvioNFe;
class TEnvioNFSe;
class TEnvioNFCe;
class TEventosNFCe;
class TOperacoesCFe;
class TDataSet;
class TDataSource;
class TcxGridDBTableView;

// Colours of the log and labels, blue-green-red as the suite stores them.
using TColor = int;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clBlue = 0xFF0000;

class TF_eDoc : public TF_Single_Form5
{
    Q_OBJECT

public:
    explicit TF_eDoc(QWidget *owner = nullptr);
    ~TF_eDoc() override;

    // ---- Tabs ---------------------------------------------------------
    QTabWidget *PageControl1;
    QWidget *TabSheetNFe, *TabSheetCTe, *TabSheetNFSe, *TabSheetRomaneio, *TabSheetOrdemCompra, *TabSheetViagem,
        *TabSheetMDFe, *TabSheetDFe;
    // A tab's own visibility (shown in the page control), whatever the active page.
    bool TabVisible(QWidget *tab) const;
    void SetTabVisible(QWidget *tab, bool visible);
    QWidget *ActivePage() const;
    void SetActivePage(QWidget *tab);

    // ---- Toolbar ------------------------------------------------------
    // The buttons keep their places on the strip as the suite lays them
    // out: Left() orders them, the hidden ones take no room and a caption
    // widens its button (TPositionedRow).
    QWidget *PanelBotoes;
    QToolButton *btnEnvia, *btnResolve, *btnCancela, *btnImprime, *btnPreview, *btnReenvia, *btnExporta,
        *btnInutiliza, *btnDocumentos, *BtnCertificados, *btnComprovante, *btnEncerra, *BtnMonitoramento,
        *btnTermoCompromisso;
    QLabel *LblDanfeDacte;
    static int Left(const QWidget *control);
    static void SetLeft(QWidget *control, int left);

    // Selection buttons.
    QFrame *Panel4;
    QToolButton *b_SelecionarTodos, *b_DesmarcarTodos, *b_InverterSelecao;

    // ---- Manager panel ------------------------------------------------
    QGroupBox *GroupBoxEdoc;
    QLabel *lblAmbiente;
    QComboBox *comboModo;
    QLabel *lblSefaz;
    QPushButton *btnAtualizaStatus;
    QGroupBox *GroupBoxMotivoContingencia;
    QComboBox *ComboBoxMotivoContingencia;
    QCheckBox *CheckUtilizaImpressaoEdoc;
    QComboBox *ComboBoxImpressoras;
    QLabel *lblInfoDataCertificado, *lblInfoCertificado;

    // ---- Progress, failure and EPEC panels ----------------------------
    QGroupBox *GroupBoxProgresso;
    QTextEdit *RichProgresso;
    QFrame *pnlStatusComunicacaoManager;
    QTextEdit *MemoMensagemFalhaComunicacao;
    QFrame *pnlAlerta;
    QLabel *lblTextoDocumentosPendentes;
    QToolButton *btnContingencia;

    // ---- Other tabs' buttons the frame enables ------------------------
    QPushButton *btnObservacaoRomaneio, *btnObservacaoOrdemCompra, *btnImprimeNota;

    // ---- MDF-e tab ----------------------------------------------------
    TcxGridDBTableView *cxGridDBTVMDFe;
    TDataSource *DS_MDFe;
    QPushButton *btnObservacaoMDFe, *btnInserirCondutor;

    // ---- CT-e and trip tabs ------------------------------------------
    TcxGridDBTableView *cxGridDBTCTeAvulso = nullptr, *cxGridDBTViagem = nullptr;
    TDataSource *DS_Cte, *DS_Viagem;
    QPushButton *btnAverbarSeguroManual;
    QPushButton *btnDesfazerManifestacao, *btnObservacaoViagem, *btnAverbarSeguro;
    QLabel *lblScan = nullptr;  // the SCAN line of the service status
    // The manifests of a load list or trip; the load-list tab's billing check.
    TQuery Q_VerificaFatVia_MDFe, Q_MDFeRomaneioViagem, Q_VerificaFat_NFe_CTe;
    int v_sequencial_viagem_selecionada = 0;  // trip last examined for manifests
    bool vContingenciaCTe = false;            // the manager runs CT-e in contingency
    // Entity code the CT-e voiding dialog starts with; 0 lets it take the
    // company's own carrier.
    double Emitente_CTe = 0;
    int indiceModoAnteriorCTe = -1;           // the mode shown before the user's choice

    // ---- Timers -------------------------------------------------------
    QTimer *TimerAtualizaStatus;  // 180000 ms, running from creation
    QTimer *TimerStandBy;         // EPEC control, off at creation

    // ---- Manager client -----------------------------------------------
    ManagerClient IdHTTP1;

    // ---- Queries ------------------------------------------------------
    TQuery Q_MDFe, Q_MDFeSelecionado;
    TQuery Q_Parametros, Q_ParametrosVendas;
    TQuery Q_UsuarioPreferencias;
    TUpdateSQL U_UsuarioPreferencias;
    TQuery Q_ParametrosPlugBoleto, Q_Obs_Bancos;
    TQuery Q_NotasDestinadas, Q_Observacoes;
    // Queries of the other tabs; closed while only manifests are managed.
    TQuery Q_NFe, Q_Romaneio, Q_OrdemCompra, Q_Cte, Q_Viagem, Q_NFSe;
    TQuery Q_NFeSelecionada, Q_CTeSelecionado, Q_NFSeSelecionada;
    // Manifest events, e-mail and documents.
    TQuery Q_CancelamentoMDFe, Q_EncerramentoMDFe, Q_DadosCondutorMDFe, Q_MDFeEmail, Q_MDFeDocumentos;

    // ---- State --------------------------------------------------------
    bool FSemControle = false;
    QString ServerURL, delimitador;
    QString vIdentificador;
    QString vTipo;  // "Imprimir", "Visualizar" or "Exportar" for the received note
    bool vPermiteContigenciaFSDA = false;
    bool utilizaSistemaMonitoramento = false;
    bool utilizaIntegracaoSafeTrace = false;  // INTEGRA_SAFE_TRACE of the sales parameters is 1
    QString FSQLPlugBoleto;
    int vParametroDataFaturamento = 0;
    QString vDataFaturamento;
    bool V_ValidaSigSifApuracaoFechamentoAbate = false;
    bool V_ExistGuiaRecolhimento = false;
    QStringList sDanfes;  // PDFs downloaded by the NF-e preview

    // ---- Published handlers -------------------------------------------
    void FormCreate() override;
    void FormShow() override;
    void FormClose(TCloseAction &action) override;
    virtual void PageControl1Change();
    virtual void btnEnviaClick();
    virtual void btnResolveClick();
    virtual void btnCancelaClick();
    virtual void btnImprimeClick();
    virtual void btnPreviewClick();
    virtual void btnReenviaClick();
    virtual void btnExportaClick();
    virtual void btnInutilizaClick();
    virtual void btnEncerraClick();
    virtual void btnAtualizaStatusClick();
    virtual void btnInserirCondutorClick();
    virtual void btnObservacaoMDFeClick();
    virtual void b_SelecionarTodosClick();
    virtual void b_DesmarcarTodosClick();
    virtual void b_InverterSelecaoClick();
    virtual void comboModoChange();
    virtual void comboModoCloseUp();
    // Greys the FS-DA entry while the company does not permit it.
    virtual void comboModoDrawItem();
    virtual void CheckUtilizaImpressaoEdocClick();
    virtual void ComboBoxImpressorasCloseUp();
    virtual void Q_UsuarioPreferenciasAfterInsert();
    virtual void Q_UsuarioPreferenciasAfterPost();
    virtual void Q_MDFeAfterOpen();
    virtual void TimerAtualizaStatusTimer();
    virtual void TimerStandByTimer();
    virtual void btnContingenciaClick();

    // ---- Frame (U_eDoc.cpp) -------------------------------------------
    // Entry from the manifest list: the manifests under key 16.
    void gerenciarMDFe();
    void configurarAba();
    void exibirLog(const QString &texto, TColor cor);
    void habilitaControles(bool habilitar, bool manterFollowUps);
    TQuery &selecionarMDFe();
    // The notes of the current tab under key 1; on the NFS-e tab refused
    // while other notes than the current row are ticked (exigirLinhaAtualNFSe).
    TQuery &selecionarNFe();
    // selecionarNFe without that refusal, for an operation whose question
    // names the current note and the ticked ones it leaves out.
    TQuery &entregarNotas();
    TQuery &selecionarCTe();
    // The list selecionarNFe hands over from (purchase orders, load lists,
    // the NF-e or the NFS-e tab); nullptr when none holds notes.
    TQuery *listaDeNotas();
    // The list selecionarCTe hands over from: the CT-e tab's, else the trip tab's.
    TQuery &listaDeCTe();
    bool abaMDFeAtiva() const;
    bool abaCTeAtiva() const;
    bool abaNFSeAtiva() const;
    // The NF-e or the purchase-order tab is the one shown.
    bool abaNFeAtiva() const;
    // Ticked rows of the purchase-order list into key 1, cleared first.
    void selecionarNotasOrdemCompra();
    // The first non-empty tab query; nullptr when all are empty.
    TQuery *queryPrincipal();
    // The module's private temporary folder, ending in "/".
    QString GetNomeDiretorioTemp() const;
    void carregarPreferenciasUsuario();
    void salvarPreferenciasUsuario();
    // Ticks (1) or unticks (0) every shown manifest; reopens the query first.
    void marcarTodosMDFe(int valor);
    void inverterSelecaoMDFe();

    // ---- Manager client (U_eDoc.cpp) ----------------------------------
    // Loads the settings of queryPrincipal's company; a Null CNPJ means the
    // company's own. Failures are shown in the settings error box.
    void configurarManager(const QVariant &cnpj = QVariant());
    // Requests to ServerURL + path; values in a query string go through
    // ManagerClient::valor.
    QString managerGet(const QString &pathAndQuery);
    QString managerPostCampos(const QString &path, const ManagerFields &campos, bool omitirVazios);
    QString managerPostListaCodificada(const QString &path, const ManagerFields &campos);
    void validaException(const QString &retorno) const;
    static bool validaExceptionSemRetornarExcecao(const QString &retorno);
    TRetornoManager lerRetornoConsulta(const QString &linha, double idDocumento);
    TRetornoManager obterRetornoManager(double idDocumento, const QString &chaveAcesso, const QString &modo,
                                        bool consultar, const QString &retorno);
    TRetornoManager consultarDocumento(const QString &chaveAcesso, double idDocumento);
    QString descricaoSituacao(const QString &codigo) const;
    TAbaEdoc abaVisivel() const;

    // ---- Modes and status (U_eDoc.cpp) --------------------------------
    TFormaEmissao formaEmissao();
    TFormaEmissao formaEmissaoCTe();
    TFormaEmissao formaEmissaoMDFe();
    QString justificativaContingencia() const;
    void carregarMotivosContingencia(const QString &lista);
    void carregarModosNFe();
    void carregarModosMDFe();
    void lerModoOperacao();
    QString numeracaoAutomatica(const QString &tipo);
    void validarModo(const QString &retorno);
    void desabilitarItemModo(QComboBox *combo, int index);
    bool permiteContingenciaFSDA(const QVariant &empresa);
    void atualizarStatusFacade();
    bool certificadoVencido(const QString &retorno);
    void exibirFalhaComunicacao(bool visivel, const QString &texto);
    void VerificaVencimentoCertificado(const QString &tipo);
    void HabilitarControleContingenciaEPEC(bool Habilitar);
    void TrataIndicadoresContingencia(const TFormaEmissao &Forma_Emissao);
    void consultarStatusServicoMDFe();
    void validarStatusMDFe(const QString &retorno);

    // ---- Manifest send, TX2 content, resolve (U_eDocMDFeEnvio.cpp) -----
    // Components and SQL of these operations; runs at the end of the constructor.
    void criarComponentesMDFeEnvio();
    // The console's manifest road (edoc/core/MDFeEnvio), one per console.
    TEnvioMDFe &envioMDFe();
    void enviarMDFeFacade(TQuery &selecao);
    bool validarSelecaoMDFe(const QString &operacao);
    TRetornoManager enviarLoteMDFe(TQuery &selecao);
    TRetornoManager consultarMDFe(const QString &chaveAcesso, double idMdfe);
    void aplicarRetornoMDFe(const TRetornoManager &retorno, bool descartar);
    void gravarXMLMDFe(const TRetornoManager &retorno);
    void setarFormaEmissaoMDFe(TMDFe &mdfe);
    // From the status the operation read (D for a send).
    void setarSituacaoMDFeProcessamento(double id_mdfe, const QString &situacaoLida = QStringLiteral("D"));
    void gravarArquivoTX2MDFe(TMDFe &mdfe);
    void setarSituacaoMDFeAutorizada(const TRetornoManager &retorno);
    void setarSituacaoMDFeEncerrada(const TRetornoManager &retorno);
    void setarSituacaoMDFeCancelado(double id_mdfe, const QString &chave_acesso);
    void setarSituacaoMDFeDenegado(double id_mdfe);
    void setarSituacaoMDFeDigitacao(double id_mdfe);
    QString consultarXMLCancelamentoMDFe(const QString &chaveAcesso);
    void descartarMDFe(const QString &chaveAcesso);
    void exibirRetornoMDFe(const TRetornoManager &retorno);
    void remarcarSelecaoMDFe(TQuery &selecao);
    void Registra_Log_Retorno(const QString &form, const QString &action, const QString &obs);
    // TX2 block of one manifest and its parts.
    void gerarMDFe(TMDFe &mdfe, const QString &numeroLote);
    QDateTime dataVigenciaNotaTecnicaMDFe(TMDFe &mdfe, const QString &codigoTecnico, const QString &versao);
    void gerarMunicipiosCarregamentoMDFe(TMDFe &mdfe);
    void gerarPercursoMDFe(TMDFe &mdfe);
    void gerarMunicipiosDescargaMDFe(TMDFe &mdfe);
    void gerarDocumentosCTeMDFe(TMDFe &mdfe);
    void gerarDocumentosCTMDFe(TMDFe &mdfe);
    void gerarDocumentosNFeMDFe(TMDFe &mdfe);
    void gerarDocumentosNFMDFe(TMDFe &mdfe);
    void gerarLacresMDFe(TMDFe &mdfe);
    void gerarModalRodoviarioMDFe(TMDFe &mdfe);
    void gerarCIOTMDFe(TMDFe &mdfe);
    void gerarCondutoresMDFe(TMDFe &mdfe);
    void gerarReboquesMDFe(TMDFe &mdfe);
    void gerarValesPedagioMDFe(TMDFe &mdfe);
    void gerarContratantesMDFe(TMDFe &mdfe);
    void gerarSegurosMDFe(TMDFe &mdfe);
    void gerarPagamentoFreteMDFe(TMDFe &mdfe);
    void gerarComponentesPagamentoMDFe(TMDFe &mdfe);
    void gerarPrazosPagamentoMDFe(TMDFe &mdfe);
    void resolverMDFeFacade(TQuery &selecao);
    TRetornoManager resolverMDFe(double idMdfe, const QString &chaveAcesso);

    // ---- Manifest events, e-mail, XML, observations, mode (U_eDocMDFeEventos.cpp)
    void criarComponentesMDFeEventos();
    void cancelarFacade();
    void verificaSelecaoCancelamentoMDFe(TQuery &selecao);
    void gerenciaCancelamentoMDFe(TQuery &selecao);
    // Every kind's cancellation asks its justification here: the dialog
    // cleared, its reprint choice set, shown; whether the user confirmed.
    bool justificativaCancelamentoConfirmada();
    // A cancellation run with the cancellation dialog alive for its length:
    // preparar, then gerencia with the controls off. An abort frees the
    // dialog, turns the controls back on and goes on up; any other failure
    // re-ticks the selection (remarcar) and shows its text in red.
    void executarCancelamento(const std::function<void()> &preparar, const std::function<void()> &gerencia,
                              const std::function<void()> &remarcar);
    void cancelarMDFe(double idMdfe);
    QString validaRetornoCancelamentoMDFe(const QString &retorno, double id_mdfe);
    // A cancellation that ended without C and without the manager's word on
    // it: its P is marked so (TRotaDocumento::cancelamentoSemResposta).
    void marcarCancelamentoSemResposta(const TTipoDocumento &tipo, qlonglong id);
    // The cancellation dialog's callback.
    void dadosCancelamento(const QString &justificativa, const QString &motivo, int reimprime,
                           int id_recepcao_produto, int sequencial_pedido_destino, bool cancelamento_nota);
    void encerrarFacade();
    void gerenciaEncerramentoMDFe(TQuery &selecao);
    void encerrarMDFe(double idMdfe);
    // The closure's answer read as the manager's "<protocol>|135|" (the
    // date the closure sent beside it); nothing when it reads otherwise.
    void inserirCondutorMDFe();
    QVariant pesquisarCondutor();
    void gravarCondutorMDFe(TDataSet &condutor, double idMdfe);
    void reenviarEmailFacade();
    void verificaSelecaoReenviarEmailMDFe(TQuery &query);
    void gerenciaReenvioEmailsMDFe(TQuery &query);
    void enviarEmailMDFe(const QString &chaveAcesso, double idMdfe, const QString &numeroMdfe);
    void verificaSelecaoExportaXMLMDFe(TQuery &query);
    void gerenciaExportacao(TQuery &query, const QString &caminho);
    void exportarXmlMDFe(const QString &chaveAcesso, const QString &caminho);
    void verificaSelecaoObservacoesMDFe(TQuery &selecao);
    // indiceAnterior: the mode shown before the user's choice.
    void alterarModoFacade(int indiceAnterior);
    void alterarModoMDFe(const QString &modo);
    bool documentoEmMDFeAtivo(double idCte, double idNfe);
    // The status caption of a live manifest carrying the document (neither
    // D nor C), as documentoEmMDFeAtivo found one; empty when none does.
    QString descricaoMDFeAtivo(double idCte, double idNfe);

    // ---- NF-e TX2 document and status writers (U_eDocNFeTX2.cpp) -------
    // The block of nfe.id_nota (TGeradorNFeTX2::gerarNFe) with
    // parametrosTX2NFe; raises the block's checks, aborts on a payment code
    // before its start.
    void gerarNFe(TNFe &nfe);
    // What the block takes from the console: the environment label, the
    // user's DANFE printer (print preference and printer combo), and
    // NAO_ENVIAR_TRANSP_OP_INTERMUN and tipo_pessoa of Q_ParametrosVendas
    // (0 and not "F" while it is closed).
    TParametrosTX2NFe parametrosTX2NFe();
    // The console's generator: one per open console, every statement
    // prepared once; it logs through exibirLog and talks through IdHTTP1.
    TGeradorNFeTX2 &geradorNFeTX2();
    // The console's NF-e send road (TEnvioNFe), on the same generator.
    TEnvioNFe &envioNFe();
    // The NF-e road with what the operations read of the console: mode,
    // reason, TX2 parameters, the cancellation dialog's values and the
    // purchase-order mix check.
    TEnvioNFe &envioNFePreparado();
    void setarSituacaoNFeDigitacao(double id_nota);
    // ---- NF-e and purchase-order tabs (U_eDocNFe.cpp) ------------------
    // The NF-e tab: the invoice's panel (number, kind, status, mode, the
    // access key DBText4, the protocol panel and the cancellation group),
    // the paper-form printing panel with "Formulário", and the certificate
    // panel of the manager group. The purchase-order tab: its ticked grid.
    QFrame *Panel1 = nullptr, *PnlProtocolo = nullptr, *Pnl_Impressao = nullptr, *PnlCertificado = nullptr;
    QGroupBox *GroupCancelamento = nullptr;
    QLabel *lblDocumentoNFe = nullptr, *lblSituacaoNFe = nullptr, *lblModoNFe = nullptr, *lblDestinatarioNFe = nullptr,
           *lblValorNFe = nullptr, *lblProtocolo = nullptr, *lblProtocoloCancelamento = nullptr, *DBText4 = nullptr;
    QPushButton *btnFormulario = nullptr;
    TcxGridDBTableView *cxGridDBTVOrdemCompra = nullptr;
    TDataSource *DS_NFe = nullptr, *DS_OrdemCompra = nullptr;
    // Components and SQL of the tabs; runs at the end of the constructor.
    void criarComponentesNFe();
    void retranslateNFe();
    // The invoice panel's labels from Q_NFe's current row.
    void exibirNFe();
    virtual void Q_NFeAfterOpen();
    virtual void Q_OrdemCompraAfterOpen();
    virtual void btnObservacaoOrdemCompraClick();
    // Observations of the first selected note (load-list and purchase-order tabs).
    void observacoes();
    // The grid of the visible tab: none on the NF-e tab, the purchase-order
    // grid on its tab, otherwise the one handed in.
    TcxGridDBTableView *gridAtiva(TcxGridDBTableView *padrao = nullptr);
    void marcarTodosOrdemCompra(int valor);
    void inverterSelecaoOrdemCompra();
    // Entries: one invoice (returns its id and status after the window
    // closed), the invoices of a cattle purchase order.
    TNFe gerenciarNFe(int id_nota_fiscal);
    void gerenciarOrdemCompra(int id_ordem_compra);
    // The access-key pop-up menu at the mouse position; its "Copiar Chave
    // Acesso" copies the current NF-e row's CHAVE_ACESSO to the clipboard.
    virtual void DBText4Click();
    virtual void CopiarChaveAcesso1Click();

    // ---- NF-e send, resolve, status, mode (U_eDocNFeEnvio.cpp) --------
    // Selection rules of the NF-e and purchase-order tabs ("E" send, "R"
    // resolve); shows each failed rule's warning.
    bool verificaSelecaoNFe(const QString &operacao);
    void enviarNFeFacade(TQuery &selecao);
    TRetornoManager enviarLoteNFe(TQuery &selecao);
    // Stored number, series and key into the selection's current row and
    // the tab's row (cache only); then the message loop runs.
    void atualizarNumeracaoNFe(TDataSet &selecao);
    // From the current row of Q_Notas to its end.
    void resolverNFeFacade(TQuery &Q_Notas);
    TRetornoManager resolverNFe(double id_nota, const QString &chaveAcesso);
    TRetornoManager consultarNFe(const QString &chaveAcesso, double idNota);
    // The visible tab reopened and the processed notes ticked again.
    void marcarSelecaoNFe(TQuery &dados);
    void consultarStatusServicoNFe();
    // Labels and combo from a status reply; returns the mode word.
    QString validarStatus(const QString &retorno);
    void alterarModoNFe(const QString &modo);
    int indiceModoAnteriorNFe = -1;  // the mode shown before the user's choice

    // ---- Point-of-sale coupons (U_eDocNFCe.cpp) -----------------------
    // The point-of-sale module calls setarParametrosEDocNFCe once, then the
    // coupon operations with a coupon id and its memo (the "fita", which
    // may be absent). Their database work runs on the shared connection
    // "DBXConnection" (AdotarConexaoPDV), the host look-ups on Data_Base.
    // The console's coupon state: session kind and origin, the coupon
    // queries and the status writers; one per open console.
    TCupomNFCe &cupomNFCe();
    TGeradorNFCeTX2 &geradorNFCeTX2();
    TTipoEmissaoPDV &tipoEmissaoPDV();
    // Set by the send and resolve operations after a caught failure: the
    // manager is in stand-by.
    bool exceptionStandBy = false;
    // A company without a settings row leaves the session alone; a missing
    // setting raises its message and leaves no address, cookie or delimiter.
    void setarParametrosEDocNFCe(int empresa, TTipoConexao tipoConexao, double Sequencial_PDV,
                                 TOrigemEnvio_Log Origem_Envio_log);
    // One progress line, and the coupon log; "Gravar" is a command.
    void RegistrarLogNFCe(const QString &Ocorrencia, QTextEdit *mmFita, double idCupom);
    QDateTime fDataServidor();
    QDateTime ServerDate();
    void setarCupomAutorizado(const TRetornoManager &retorno);
    void setarCupomDenegado(double idCupom);
    void setarCupomDigitacao(double idCupom);
    void setarCupomProcessamento(double idCupom);
    void setarCupomNaoTransmitido(double idCupom);
    void setarCupomCancelado(const QString &dataCancelamento, const QString &motivo, const QString &usuario,
                             double idCupom, const QString &situacaoLida = QStringLiteral("A"));
    void gravarProtocoloCancelamentoCupom(const QString &protocolo, double idCupom);
    void atualizarDataEmissaoCupom(double idCupom);
    void gravarTX2Cupom(const TNFCe &nfce);
    void GravarXMLRetornoSefaz(const QString &XMLEnvio_RetornadoSEFAZ, const QString &RetornoSEFAZ, double id_cupom);
    // The coupon's TX2 lines (TGeradorNFCeTX2) with the environment label;
    // the payment-code check writes its red line through exibirLog.
    void gerarTX2NFCe(TNFCe &rec, QTextEdit *mmFita);
    // Manager status and modes.
    TStatusNFCe ConsultarStatusNFCe(QTextEdit *mmFita);
    TStatusNFCe ConsultarStatusNFe(QTextEdit *mmFita);
    QString ConsultarStatusNFeParametros();
    bool verificarManagerAtivoNFCe();
    QString ConsultaFormaEmissaoNFCE();
    QString ConsultaFormaEmissaoNFE();
    void SetarModoManagerNFCe(const QString &modo);
    // The answer is checked before the change is reported.
    void AlterarModoNFeParametros(const QString &modo);
    void AtualizarTipoEmissaoPDVs(const QString &TipoEmissao, TTipoConexao TipoConexao, double Codigo_Empresa,
                                  const QString &Motivo_Contingencia, const QDateTime &Data_Contingencia);
    void InserirLogTipoEmissao(double SequencialPDV, double TipoEmissao, double IdUsuario, double CodigoEmpresa,
                               const QString &Motivo, const QString &Usuario, const QString &ContingenciaForma,
                               TTipoConexao TipoConexao);
    void CarregarMotivosContingenciaNFCe(QComboBox *Combo);

    // ---- Coupon send, consult, resolve (U_eDocNFCeEnvio.cpp) -----------
    // The work is edoc/core's (TEnvioNFCe, TEventosNFCe, TOperacoesCFe, one
    // each per open console); these methods hand it the memo, the
    // environment label and the message boxes. Without a memo nothing is
    // coloured; with one, results are green or red in bold and the memo is
    // black again when the operation ends.
    TEnvioNFCe &envioNFCe();
    TEventosNFCe &eventosNFCe();
    TOperacoesCFe &operacoesCFe();
    bool EnviarNFCe(double idCupom, QTextEdit *mmFita, const TFormaEmissao &FormaEmissaoSelecionada,
                    TTipoEnvioNFCe TipoEnvio);
    bool ReenviarNFCe(double idCupom, QTextEdit *mmFita, const TFormaEmissao &FormaEmissaoSelecionada,
                      const QString &UserName, TTipoEnvioNFCe TipoEnvio, int docPendente);
    // The resolve answer, accents folded.
    QString ResolverNFCe(double id_cupom, const QString &chave_Acesso, QTextEdit *mmFita, TTipoEnvioNFCe TipoEnvio);
    TRetornoManager ConsultarNFCe(double id_Cupom, const QString &chave_Acesso, QTextEdit *mmFita,
                                  TTipoEnvioNFCe TipoEnvio);
    void DescartarNFCe(double id_cupom, const QString &chave_Acesso, QTextEdit *mmFita, TTipoEnvioNFCe TipoEnvio);
    void TratarRejeicaoManagerNFCe(const QString &retorno, double idCupom);
    double GerarNFCeNumeroLote(TTipoEnvioNFCe TipoEnvio);
    bool validarSituacaoCupom(const TDataSet &query, const QString &operacao, const TFormaEmissao &forma);
    void enviarNFCeManager(QTextEdit *mmFita, const TFormaEmissao &forma, TRetornoManager &retorno,
                           TTipoEnvioNFCe TipoEnvio, double idCupom);
    void enviarNFeManager(QTextEdit *mmFita, const TFormaEmissao &forma, TRetornoManager &retorno,
                          TTipoEnvioNFCe TipoEnvio, double idCupom);
    void consultarCupomManager(const QString &chave, TTipoEnvioNFCe TipoEnvio, TRetornoManager &retorno,
                               double idCupom);
    void lerRetornoConsultaCupom(const QString &resposta, TRetornoManager &retorno, double idCupom);
    void tratarRetornoEnvioCupom(const QString &resposta, TRetornoManager &retorno, const QString &formaEmissao,
                                 TTipoEnvioNFCe TipoEnvio, double idCupom);
    void atualizarSituacaoCupom(const TRetornoManager &retorno, QTextEdit *mmFita, TTipoEnvioNFCe TipoEnvio);
    QString descricaoSituacaoCupom(const QString &codigo);

    // ---- Coupon cancellation, voiding, printing (U_eDocNFCeEventos.cpp) -
    void CancelarNFCe(double id_Cupom, const QString &chave_Acesso, const QString &Justificativa, QTextEdit *mmFita,
                      const QString &UserName, TTipoEnvioNFCe TipoEnvio);
    TRetornoManager InutilizarNFCe(const QString &Serie, const QString &NotaIni, const QString &NotaFin,
                                   const QString &motivo, bool MostrarExcecao, TTipoEnvioNFCe TipoEnvio);
    QString ImprimirNFe_NFCeManagerEdoc(double ID_CUPOM, const QString &chave_acesso, TTipoEnvioNFCe TipoEnvio,
                                        const QString &TipoImpressao);
    void ImprimirNFCe(const QString &chave_acesso, QTextEdit *mmFita);
    void PreviewNFCe(const QString &chave_acesso, QTextEdit *mmFita);
    void EnviarEmailNFCe(double idCupom, const QString &Emails, const QString &Chave_Acesso, QTextEdit *mmFita,
                         TTipoEnvioNFCe TipoEnvio);
    void RecuperarXMLNFCe(const QString &chave_acesso, QTextEdit *mmFita, double id_Cupom, TTipoEnvioNFCe TipoEnvio);
    bool caixaFechadoCupom(double idCupom);

    // ---- CF-e SAT (U_eDocCFe.cpp) --------------------------------------
    TRetornoManager EnviarCFeSAT(double id_Cupom, QTextEdit *mmFita, const TFormaEmissao &FormaEmissaoSelecionada,
                                 TTipoEnvioNFCe TipoEnvio);
    bool ReenviarCFe(double idCupom, QTextEdit *mmFita, const TFormaEmissao &FormaEmissaoSelecionada,
                     const QString &UserName, TTipoEnvioNFCe TipoEnvio);
    void CancelarCFe(double id_Cupom, const QString &chave_Acesso, const QString &Justificativa, QTextEdit *mmFita,
                     const QString &UserName, TTipoEnvioNFCe TipoEnvio);

    // ---- NF-e and NFS-e cancellation, e-mail, XML export (U_eDocNFeEventos.cpp)
    TQuery Q_cancelamento;
    void criarComponentesNFeEventos();
    // The NF-e branch of cancelarFacade: the NF-e, load-list, purchase-order
    // and NFS-e tabs.
    void cancelarNFeSelecao();
    void verificaSelecaoCancelamento(TQuery &query);
    bool VerificaBO(int AID_NFe);
    void gerenciaCancelamento(TQuery &query);
    // One invoice, or the service note when the NFS-e tab shows.
    void cancelarNFe(const QString &chave_acesso, double id_nota_fiscal);
    void cancelarNotaSemManager(double id_nota_fiscal);
    // The suite's cancellation of the invoice of Q_cancelamento, inside the
    // caller's transaction.
    void executarCancelamentoNota(double id_nota_fiscal, const QString &quando);
    // registrar gets the consult's exchange (for its log row).
    TRetornoManager validaRetornoCancelamento(const QString &retorno, double id_nota, const QString &chave_acesso,
                                              const std::function<void(const QString &, bool)> &registrar = {});
    void setarSituacaoNFeCancelada(double id_nota_fiscal, const QString &chave_acesso,
                                   const QString &numero_protocolo_cancelamento, const QString &data_cancelamento);
    QString buscarXMLCancelamentoNFe(const QString &chave_acesso);
    // The NF-e branch of reenviarEmailFacade.
    void reenviarEmailNFeSelecao();
    void verificaSelecaoReenviarEmail(TQuery &query);
    void gerenciaReenvioemails(TQuery &query);
    void enviarEmailNFe(const QString &chave, const QString &nome, const QString &numero, double entidade);
    // One invoice's XML, or the service note's when the NFS-e tab shows.
    void exportarXMLNFe(const QString &chave, const QString &pasta, double id_nota_fiscal);
    // One e-mail request per billing address of the entity (Q_email) to the
    // manager's route; a failure logs red and ends that document's e-mails.
    // semEmail and enviado are the log lines (enviado takes the answer and
    // the address).
    void enviarEmailsFaturamento(const QString &rota, double entidade, const ManagerFields &campos,
                                 const QString &semEmail,
                                 const std::function<QString(const QString &retorno, const QString &email)> &enviado);

    // ---- CT-e and trip tabs (U_eDocCTe.cpp) ---------------------------
    // Components and SQL of the tabs; runs at the end of the constructor.
    void criarComponentesCTe();
    void retranslateCTe();
    // Entries: the CT-e under key 15, the trips under key 14.
    void gerenciarCTe();
    void gerenciarViagem();
    void configurarAbaViagem();
    virtual void Q_CteAfterOpen();
    virtual void Q_ViagemAfterOpen();
    virtual void Q_ViagemAfterScroll();
    virtual void cxGridDBTCTeAvulsoSelPropertiesEditValueChanged();
    virtual void cxGridDBTViagemSelPropertiesEditValueChanged();
    virtual void btnObservacaoViagemClick();
    void habilitaEdocViagem(int sequencial_romaneio, int id_cte_viagem);
    void verificaMDFeViagem(int sequencial_romaneio, int id_cte_viagem);
    void carregarModosCTe();
    QString retornaModoCTe();
    void marcarTodosCTe(int valor);
    void inverterSelecaoCTe();
    // The insurance endorsement of the selection (after send and resolve).
    void averbarSeguroCTe(TQuery &selecao);

    // ---- CT-e send, TX2 block, resolve, status (U_eDocCTeEnvio.cpp) ----
    void criarComponentesCTeEnvio();
    void enviarCTeFacade(TQuery &selecao);
    bool validarSelecaoCTe(const QString &operacao);
    TRetornoManager enviarLoteCTe(TQuery &selecao);
    void setarFormaEmissaoCTe(TCTe &te);
    // The cancellation's P (from A only); raises EDocumentoAlterado when
    // another user moved the CT-e.
    void setarSituacaoCTeProcessamentoCancelamento(double id_cte);
    // The CT-e's log row of an exchange ("Cancelamento CTE - n - ...").
    void registrarTrocaCTe(const QString &operacao, const QString &numero, const QString &texto);
    TRetornoManager consultarCTe(const QString &chaveAcesso, double idCte);
    void aplicarRetornoCTe(const TRetornoManager &retorno, bool descartar);
    void gravarXMLCTe(const TRetornoManager &retorno);
    void setarSituacaoCTeAutorizada(const TRetornoManager &retorno);
    void setarSituacaoCTeDenegado(double id_cte);
    void setarSituacaoCTeDigitacao(double id_cte);
    // With the CT-e's number its consults are logged.
    void setarSituacaoCTeCancelado(double id_cte, const QString &chave_acesso, const QString &tipo,
                                   const QString &numero = {});
    QString consultarXMLCancelamentoCTe(const QString &chaveAcesso);
    void descartarCTe(const QString &chaveAcesso);
    void exibirRetornoCTe(const TRetornoManager &retorno);
    void remarcarSelecaoCTe(TQuery &selecao);
    void resolverCTeFacade(TQuery &selecao);
    TRetornoManager resolverCTe(int id_cte, const QString &chaveAcesso);
    bool verificaParalisacaoSefaz(const QString &retorno);
    void consultarStatusServicoCTe();
    void validarStatusCTe(const QString &retorno);
    void alterarModoCTe(const QString &modo);
    // TX2 block of one CT-e, the batch header and the checks.
    void gerarCTe(TCTe &te);
    double gerarNumeroLoteCTe(QStringList &lote);
    bool validaTagsCTe(const QString &rotulo, double id_cte);
    void gravarArquivoTX2CTe(TCTe &te);

    // ---- CT-e cancellation, e-mail, XML export (U_eDocCTeEventos.cpp) -
    TQuery Q_CancelamentoCTe, Q_email;
    void criarComponentesCTeEventos();
    // The CT-e and trip branch of cancelarFacade.
    void cancelarCTeSelecao();
    void verificaSelecaoCancelamentoCTe(TQuery &query);
    void gerenciaCancelamentoCTe(TQuery &selecao);
    void cancelarCTe(double id_cte);
    bool possuiTituloBaixado(double id_cte);
    int documentoEmitidoForaSistema(double id_cte);
    // Inside the open transaction; no commit of its own.
    void cancelarCTeFiscal(int id_cte, const QString &dataCancelamento);
    void validaRetornoCancelamentoCTe(const QString &retorno, QString &codigo, double id_cte);
    void verificaSelecaoReenviarEmailCTe(TQuery &query);
    void gerenciaReenvioEmailsCte(TQuery &query);
    void enviarEmailCTe(const QString &chave, const QString &nome, const QString &numero, double entidade);
    void exportarXmlCTe(const QString &chave, const QString &pasta);

    // ---- CT-e insurance endorsement (U_eDocCTeAverbacao.cpp) ----------
    TQuery Q_insereAverbacao, Q_ExcluiAverbacao, Q_CtePendenteAverbacaoSeguro;
    void criarComponentesCTeAverbacao();
    virtual void btnAverbarSeguroClick();
    // Query with SITUACAO, ID_CTE, NUMERO_DOCUMENTO: one AverbarCTe per row.
    void averbarCTes(TQuery &query);
    // One answer written in one transaction.
    void gravarAverbacaoCTe(const TXMLAverbacao &r, bool cancelamento, double id_cte);
    // The cancelled CT-e whose endorsement cancellation is pending, read on
    // their own (key 1 keeps the user's selection).
    TQuery &selecionarCTeAverbacaoPendente();

    // ---- Printing, preview, XML export (U_eDocImpressao.cpp) ----------
    void criarComponentesImpressao();
    void imprimeFacade();
    void previewFacade();
    void previewMDFe();
    void previewCTe();
    void previewNFe();
    void previewNFSe();
    void gerenciarNotaDestinada();
    QString impressoraUsuario();
    void configurarImpressaoUnidadeTributada();
    void exportarXmlFacade();
    void verificaSelecaoExportaXMLCTe(TQuery &query);
    void verificaSelecaoExportaXml(TQuery &query);

    // ---- Conference reports (U_eDocConferencia.cpp) --------------------
    // Documents the manager cannot render yet, rendered by the console from
    // the notes and CT-e under key 5 (or 25, manual CT-e).
    void criarComponentesConferencia();
    TQuery Q_DanfeConferencia, Q_DanfeConferenciaItem, Q_DanfeConferenciaFatura, Q_DanfeConferenciaNFSe;
    TQuery Q_DacteConferencia, Q_DocDacte, Q_ServicoDacte, Q_DacteTransportador;
    TReport Relatorio, RelatorioNFSe, DacteConferencia, ppRCT;
    int paginaDacte = 0;  // the DACTE page counter
    // The company logo the layouts fill once per window (LogotipoEmpresa).
    std::function<QImage()> logotipoEmpresa;
    void RelatorioBeforePrint();
    void ppDetailBand2BeforePrint();
    void ppGroupHeaderBand2BeforePrint();
    void Q_DanfeConferenciaItemAfterOpen();
    void RelatorioNFSeBeforePrint();
    void ppDetailBand19BeforePrint();
    void ppGroupHeaderBand9BeforePrint();
    void DacteConferenciaBeforePrint();
    void ppRCTBeforePrint();
    void ppHeaderBand1BeforePrint(TReportBand &band);
    void ppDetailBand4BeforePrint();
    void ppDetailBand6BeforePrint(TReportBand &band);
    void Q_DacteConferenciaAfterOpen();
    // The conference steps the print and preview operations end with.
    void previewConferenciaDanfe();
    void previewConferenciaNFSe();
    void imprimeConferenciaDanfeCancelada();
    void previewConferenciaDacte(bool manual);

    // ---- Freight letters and trip fuelling (U_eDocCartaFrete.cpp) ------
    // Letters of the selected CT-e: first issues (key 6) are registered and
    // printed, issued ones (key 5) reprinted; the fuelling orders of the
    // CT-e's trips (key 5).
    void criarComponentesCartaFrete();
    TQuery Q_CartaFrete, Q_CartaFreteImpressa, Q_CTE_Viagem_Abastecimento;
    TQuery qryImpressaocartaFrete;  // the issue register, cached
    TUpdateSQL updImpressaocartaFrete;
    TReport ppCartaFrete, ppRViagemAbastecimento;
    // Print (true) or preview (false).
    void imprimeCartaFrete(bool p_imprimir);
    void previewAbastecimentoViagem(bool p_imprimir);
    // The entry notes of the letters last loaded, once per letter.
    void geraNotaEntradaCartaFrete();
    void ppCartaFreteBeforePrint();
    void ppDetailBand7BeforePrint();
    void qryImpressaocartaFreteAfterInsert();
    void qryImpressaocartaFreteAfterPost();
    void ppRViagemAbastecimentoBeforePrint();
    void ppDetailBand12BeforePrint(TReportBand &band);

    // ---- Delivery receipts and stub lists (U_eDocComprovantes.cpp) ----
    void criarComponentesComprovantes();
    TQuery Q_ComprovanteQuebra, Q_Comprovante, Q_ComprovanteTitulos, Q_ComprovanteTotal, Q_ComprovanteRastreabilidade,
        Q_Canhotos;
    TReport ppComprovante, ppCanhotos;
    // Both receipt buttons ("Comprovantes" and the pre-printed panel's twin).
    virtual void btnComprovanteClick();
    // The receipts of the invoices under key 1, `linhas` items per sheet.
    void imprimeComprovante(int linhas, bool Visualiza);
    void ppTitleBand4BeforePrint(TReportBand &band);
    void ppDetailBand8BeforePrint();
    void ppDetailBand10AfterPrint(TReportBand &band);
    void ppGroupFooterBand4BeforePrint();
    void ppSummaryBand5BeforePrint(TReportBand &band);
    void ppSummaryBand5AfterPrint();
    void ppGroupHeaderBand7BeforePrint();
    void Q_CanhotosAfterOpen();

    // ---- Undoing the invoicing; trip-monitoring and traceability follow-ups
    // (U_eDocDesfazerFaturamento.cpp, U_eDocSeguimentosViagem.cpp)
    // The exit note's retained ICMS-ST control rows (:P_NOTA_SAIDA, bound by
    // its before-open handler from the current load-list row).
    TQuery Q_VerificaControle;
    void criarComponentesDesfazerFaturamento();
    // Refuses (warning, silent abort) an empty selection and one holding a
    // document not in D that no excuse covers (invoiced order, CT-e imported
    // from another issuer, re-delivery); the texts follow the visible tab.
    void verificaSelecaoFaturamento(TQuery &query);
    // "Desfazer Faturamento" of the load-list tab: each ticked row of
    // Q_Romaneio in a transaction of its own.
    virtual void btnDesfazerClick();
    // "Desfazer Manifestação" of the trip tab: each ticked CT-e of Q_Viagem
    // with its own trip.
    virtual void btnDesfazerFaturamentoCTeClick();
    void Q_VerificaControleBeforeOpen();
    // The load lists of the sent or cancelled notes (key 1) and of the
    // console (key 14) handed to the trip services.
    TQuery Q_RomaneioEnvioXMLMonitoramento, Q_RomaneioEnvioMonitoramentoViagem, Q_RomaneioXMLSafeTrace;
    void criarComponentesSeguimentosViagem();
    // ---- Load-list tab (U_eDocRomaneio.cpp) ----------------------------
    // The invoices of the load lists under key 14, the trip and manifest
    // checks, the invoicing-date check, the Excel export, the term of
    // commitment; the unit also installs the production follow-ups.
    void criarComponentesRomaneio();
    void retranslateRomaneio();
    TcxGridDBTableView *DBTVRomaneio = nullptr;
    TDataSource *DS_Romaneio = nullptr;
    QPushButton *btnDesfazer = nullptr;
    QToolButton *btnExportaRomaneioExcel = nullptr;
    TQuery Q_ViagemCteNfe, Q_ControleDataFaturamento, Q_RomaneiosSelecionados;
    int v_sequencial_romaneio_selecionado = 0;  // load list of the list's current row
    int v_id_viagem_romaneio = 0;               // trip found for a load list
    int v_sequencial_romaneio_viagem = 0;       // and that load list
    int V_QtdeReentradaSelecionado = 0;         // ticked rows whose order is a re-delivery
    int vCodigoEmpresa = 0;                     // company of the invoicing-date check
    // Opens the console on the load-list tab; key 14 is cleared on return.
    void gerenciarRomaneio();
    void habilitaEdoc_Nfe_Cte(int sequencial_romaneio);
    virtual void Q_RomaneioAfterOpen();
    virtual void Q_RomaneioAfterScroll();
    virtual void btnExportaRomaneioExcelClick();
    virtual void btnTermoCompromissoClick();
    virtual void btnObservacaoRomaneioClick();
    // The selection buttons on the load-list tab (rows found by ID_NOTA_FISCAL).
    void marcarTodosRomaneio(int valor);
    void inverterSelecaoRomaneio();
    // The invoicing-date check of "Envia", "Resolve" and "Cancela": runs on
    // every row of the list when vParametroDataFaturamento is 1; a refused
    // date shows its message and aborts silently.
    void validarDatasFaturamento();
    // After "Envia" and "Reenvia Email", while the load-list tab is shown:
    // the carrier e-mail and the expedition file of the notes handed over.
    void emailsRomaneio();

    // ---- Carrier e-mail of a load list (U_eDocRomaneioEmail.cpp) ------
    TQuery Q_Transportadora, qryAutoTexto, Q_DadosEmailTransp, Q_InserirNotificacao;
    void criarComponentesRomaneioEmail();
    // query: the console's selection of notes.
    void EnviarEmailTransportadora(TQuery &query);

    // ---- Expedition layout file (U_eDocExpedicao.cpp) ----------------
    TQuery Q_ClienteExpedicao, Q_VerificaLayoutExp, Q_LayoutArquivoCampos, Q_FormatoLayout, Q_CamposDadosExpedicao,
        qryAutoTextoExpedicao;
    int FcontrolaExibicaoMSGExpedicao = 0;  // 1 after the last invoice's file was built
    bool vExisteAutoTexto = false;          // the last template lookup found it
    void criarComponentesExpedicao();
    // query: the console's selection of notes.
    void enviarArquivoExpedicao(TQuery &query);
    QString formatoLayoutArquivo(double idLayout);

    // ---- Bank slips and payment follow-ups of sent invoices ------------
    // (U_eDocBoletos.cpp, U_eDocPagamentos.cpp) The slips of the sent
    // invoices by the remittance kind of their account (the slip window,
    // or the registration service), and the card and Supplier Pay steps
    // around the NF-e send, resolve and cancellation.
    void criarComponentesBoletos();
    TQuery Q_Documentos_Financeiros, Q_NotasPlugBoleto, Q_NotaSaidaPlugBoleto, Q_SolicitaPlugBoleto;
    TQuery Q_HomologacaoBoletos, Q_TipoRemessaConta, Q_NossoNumero;
    void gerenciarBoletosNotas(TQuery &query);
    void gerarBoletosNotas(TQuery &query, bool reenviar);
    bool verificarHomologacaoBoletos();
    QString tipoRemessaContaCorrente();
    void gerenciarInclusaoPlugBoleto();
    void gerarImprimirBoletosPlugBoleto();
    void gerarNossoNumero(int sequencial_titulo_receber);
    void reabrirNotasPlugBoleto();
    void reabrirParametrosPlugBoleto();
    void fecharConsultasPlugBoleto();
    // Before-open handlers of Q_ParametrosPlugBoleto (Visi), Q_NotasPlugBoleto,
    // Q_NotaSaidaPlugBoleto, Q_Obs_Bancos and Q_SolicitaPlugBoleto.
    void Visi(TDataSet &DataSet);
    void Q_NotasPlugBoletoBeforeOpen(TDataSet &DataSet);
    void Q_NotaSaidaPlugBoletoBeforeOpen(TDataSet &DataSet);
    void Q_Obs_BancosBeforeOpen(TDataSet &DataSet);
    void Q_SolicitaPlugBoletoBeforeOpen(TDataSet &DataSet);

    void criarComponentesPagamentos();
    TQuery Q_VendasCartao, Q_HistoricoTransacaoCartao, Q_SupplierPayClientes, Q_SupplierPayPreAutorizacao,
        Q_SupplierPayFaturamento, Q_SupplierPayBoletos, Q_SupplierPayCancelamento, Q_SupplierNotaCancelamento;
    void revalidarPreAutorizacaoSupplierPay();
    void consultarVendasCartao();
    void enviarFaturamentoSupplierPay();
    void solicitarBoletosSupplierPay();
    void capturarVendasCartao();
    void cancelarFaturamentoSupplierPay(double id_nota_fiscal);
    // Trip monitoring and traceability.
    void enviarXMLViagemMonitoramento();
    void cancelarIntegracaoViagem();
    void enviarXMLSafeTrace();
    void integrarMonitoramentoViagem();
    virtual void BtnMonitoramentoClick();
    // ---- NFS-e tab (U_eDocNFSe.cpp) -----------------------------------
    // The tab's ticked list of service notes; the send, resolve, discard
    // and e-mail work is edoc/core's TEnvioNFSe, one per open console.
    TcxGridDBTableView *cxGridNFSeDBTb = nullptr;
    TDataSource *DS_NFSe = nullptr;
    void criarComponentesNFSe();
    void retranslateNFSe();
    void retranslateMDFe();
    virtual void Q_NFSeAfterOpen();
    // Entry: the notes under the KALDO.CLAUSULA_IN key given.
    void gerenciarNFSe(int id_nota_fiscal);
    // Ticked service notes into key 1; the reopened Q_NFeSelecionada.
    TQuery &selecionarNFSe();
    // The tab's one-document operations take its current row: refused
    // (warning, silent abort) while notes other than that row are ticked.
    void exigirLinhaAtualNFSe();
    // The numbers of the ticked notes other than the current row's.
    QStringList nfseMarcadasForaDaLinha();
    void configurarStatusNFSe();
    TEnvioNFSe &envioNFSe();
    // The road with the company's city, CNPJ and the user's printer.
    TEnvioNFSe &envioNFSePreparado();
    void enviarNFSeFacade(TQuery &selecao);
    void enviarLoteNFSe(TQuery &selecao);
    void gerarNFSe(TNFe &rNFe);
    TRetornoManager lerRetornoNFSe(const QString &linha);
    void aplicarRetornoNFSe(const TRetornoManager &retorno);
    // The manual key of a sent note whose RPS number the manager named
    // (empty when it did not): the key dialog, or OnInformarChaveNFSe
    // when set (tests record it).
    void informarChaveNFSe(const QString &nrps);
    std::function<void(const QString &nrps)> OnInformarChaveNFSe;
    void resolverNFSeFacade(TQuery &selecao);
    void resolverLoteNFSe(TQuery &selecao);
    QString buscarHandleNFSe(double id);
    void descartarNFSe(double id);
    void verificaSelecaoReenviarEmailNFSe(TQuery &query);
    void gerenciaReenvioemailsNFSe(TQuery &query);
    // Every note of the dataset e-mailed without asking (for other modules).
    void gerenciaEnvioemailsNFSe(TQuery &query);
    void enviarEmailNFSe(const QString &chave, double id, double entidade, const QString &numero,
                         const QString &nome);
    // ---- Invoices on pre-printed forms (U_eDocImpressaoFormulario.cpp) --
    // The pre-printed panel (Pnl_Impressao) holds "Imprime" (btnImprimeNota),
    // the cancellations "Integral" (BtnCancelaIntegral) and "Formulário"
    // (btnFormulario), "Comprovante" and "Documentos". Each invoice prints
    // from the layout of its sales category on the user's preferred printer.
    QPushButton *BtnCancelaIntegral = nullptr, *btnComprovanteImpressao = nullptr,
                *btnDocumentosImpressao = nullptr;
    TQuery Q_NotaFiscal, Q_ItemNota, ppQ_Reports;
    // The report of the invoice being printed, made anew for each invoice.
    std::unique_ptr<TReport> CurrentReport;
    void criarComponentesImpressaoFormulario();
    virtual void btnImprimeNotaClick();
    virtual void BtnCancelaIntegralClick();
    virtual void BtnCancelaFormularioClick();
    virtual void Q_NotaFiscalAfterScroll();
    void imprimirNotasFormulario(TQuery &selecao);
    bool validarImpressaoFormulario(TQuery &selecao);
    void CriaNovoReport();
    void AtribuiPropriedadesImpressora();
    void criarPipelinesNota(double id_nota_fiscal);
    void removerPipelinesNota();
    void marcarNotaImpressa(double id_nota_fiscal);
    // pImprime 1: the invoice is to be printed again on a new form.
    void cancelarImpressao(int pImprime);
    void habilitaControlesImpressao(bool habilitar, bool habilitarCasoException);
    // ---- Financial documents of the selected invoices ------------------
    // (U_eDocDocumentosFinanceiros.cpp) "Documentos" and its twin on the
    // pre-printed panel: trade bills, bank slips, return vouchers and the
    // pending-stub list of the invoices; the CT-e documents window on the
    // CT-e, trip and manifest tabs.
    void criarComponentesDocumentosFinanceiros();
    // The trade-bill query chosen for the company, for the trade-bill routine.
    QString sql_impressao_duplicata;
    TQuery Q_Impressao_Duplicata, Q_Impressao_Duplicata_MetodoC, Q_DuplicataSemTitulo, Q_Duplicata_Vavurezu,
        Q_VerificaVavurezu;
    TQuery QVoucher, Q_Relatorio;
    TReport ppVoucher, ppRelatorio;
    virtual void btnDocumentosClick();
    // From the query's current row: refuses (warning, silent abort) an
    // empty query and notes that are neither authorised nor typed or
    // pending in contingency.
    void verificaSelecaoAutorizada(TQuery &query);
    void ppVoucherBeforePrint();
    void ppRelatorioBeforePrint();
    // ---- Sanitary certificates and transit guides (U_eDocCertificados.cpp)
    // "Certificados": the print window of the plant's forms for each
    // selected invoice in turn.
    void criarComponentesCertificados();
    virtual void BtnCertificadosClick();

protected:
    void changeEvent(QEvent *event) override;

private:
    void criarComponentes();
    void retranslate();
    void configurarGradeMDFe();
    void carregarImpressoras();
    void exibirErroConfiguracao(const QString &mensagem);
    void avisoSemControle(const QString &texto);
    int paisEmpresa();
    void limparLog();
    // Rows of the grid in its order, without the rows its filter hides.
    QList<int> linhasDaGrade(const TcxGridDBTableView &grade) const;
    void marcarLinhasMDFe(const std::function<int(int)> &novoValor);

    // Freight letters.
    void registrarEmissaoCartaFrete(double sequencial_carta_frete);
    void reimprimirCartaFrete(bool p_imprimir);
    void emitirCartaFreteImpressa(bool p_imprimir);
    void verificarCabecalhoCartaFrete();
    void exibirCabecalhoCartaFrete(bool exibir);
    // The letters of the pipeline on the printer or in a preview.
    void emitirCartaFrete(TQuery &cartas, bool p_imprimir);
    void marcasSemValor(bool visiveis);
    // Receipts.
    void imprimeRelacaoCanhotos(bool Visualiza);
    int geraDocumentoSemValidadeFiscal(double id_nota_fiscal);
    TQuery Q_DocumentoSemValidadeFiscal, Q_PermissaoSegundaVia, Q_GerarNotaEntrada;
    bool m_detalheComprovanteImpresso = false;  // "1a. Via" until the first sheet printed
    bool m_rastreabilidadeComLinhas = false;
    int m_reciboPagamento = 0;                  // the sheets' IMPRIME_RECIBO_PGTO_ENTREGA

    int m_indiceModoLembrado = 0;  // comboModoChange's previous choice
    bool m_preferenciaCarregada = false;
    bool m_logComLinhas = false;
    bool m_escrevendoLog = false;
    std::optional<int> m_paisEmpresa;

    // Financial documents: true when no title of the notes under key 9 is open.
    bool titulosBaixados();
    TQuery Q_TitulosBaixados;

    // Undoing the invoicing; trip-monitoring follow-ups.
    TQuery Q_DesfazerFaturamento, Q_ControleIcmsStNota, Q_RestanteIcmsSt, Q_AtualizaIcmsStDisponivel,
        Q_ExcluiControleIcmsSt, Q_RomaneioContaCorrenteEntrada, Q_DesfaturarCTeRomaneio, Q_DesfaturarCTe;
    // The ticked rows of Q_Romaneio under key 1, as Q_NFeSelecionada.
    TQuery &selecionarNotasDesfazer();
    // One ticked load-list row: webhook, order undo, ICMS-ST control rows,
    // all database steps in one transaction.
    void desfazerFaturamentoNota(TQuery &lista);
    void recalcularIcmsStRetido(const QString &notaSaida);
    void excluirControleIcmsStRetido(double notaSaida);
    void reclassificarWebhook(const QString &id, const QString &operacao);
    bool romaneioComContaCorrenteEntrada(double romaneio);
    void desfaturarCTe(int idViagem, int idCte);
    // The company of queryPrincipal.
    double empresaPrincipal();
    // The trip-monitoring windows handed a load list; freed with the console.
    std::vector<std::shared_ptr<TViagemMonitoramento>> m_janelasViagem;
    // Load-list tab: its ticked rows into key 1, cleared first.
    void selecionarNotasRomaneio();
    void verificarViagemRomaneio(int sequencial_romaneio);
    void validarDataFaturamento(const QString &dataFaturamento, const QString &dataSaida, double codigoEmpresa);
    // Expedition layout file.
    void gerarArquivoExpedicao(TQuery &campos, const QString &numeroNota, double entidade, double idNotaFiscal,
                               double idLayout, const QString &nomeDest, double empresa);
    void notificarArquivoExpedicao(const QString &arquivo, const QString &email, double empresa,
                                   const QString &numeroNota, const QString &idNotaFiscal);
};

// The open console; null when none is open.
extern TF_eDoc *F_eDoc;

// The console's toolbar disabled for a scope and enabled again however the
// scope ends.
struct ToolbarDesabilitada
{
    TF_eDoc &console;
    explicit ToolbarDesabilitada(TF_eDoc &c) : console(c) { console.habilitaControles(false, false); }
    ~ToolbarDesabilitada() { console.habilitaControles(true, false); }
    ToolbarDesabilitada(const ToolbarDesabilitada &) = delete;
    ToolbarDesabilitada &operator=(const ToolbarDesabilitada &) = delete;
};

// Installs the console behind the manifest list's e-Doc button (done when
// the module loads).
void InstalaConsoleMDFe();

// Unit-level values of the console: the employee entity of the database
// user, and what the cancellation dialog hands back.
extern int EntidadeUsuario;
extern QString JustificativaCancelamento;
extern QString MotivoCancelamento;
extern int ReimprimeCancelamento;
extern int RecepcaoFisicaCancelamento;
extern int PedidoDestinoCancelamento;
extern bool CancelamentoConfirmado;
extern QString TipoReimpressaoCancelamento;
extern QString RetornoCancelamento;
