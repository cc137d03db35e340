#pragma once
// A point-of-sale coupon on its way through the e-document manager, as an
// NFC-e or as an NF-e issued from the point of sale: the send with its
// batch number and TX2 text, the consult by key and the reading of its
// answer, the status the answer gives the coupon, the resolve of a coupon
// left pending, the re-send that settles a coupon whose outcome is unknown,
// and the discard at the manager. Window-free: the console hands in its
// manager client, the coupon's database side, the TX2 builder and, per
// call, what the operation writes and asks (TSaidaCupom).
#include "edoc/core/RotaDocumento.h"
#include "edoc/core/SaidaCupom.h"
#include "edoc/core/TNFCe.h"
#include "edoc/core/TRetornoManager.h"
#include "platform/core/TQuery.h"

#include <QString>
#include <functional>

class ManagerClient;
class TCupomNFCe;
class TDataSet;
class TGeradorNFCeTX2;

// The fields the coupon consults ask for, in the order the answer gives them.
extern const QString CamposConsultaCupom;

// One consult answer of the manager read into a record: the fields from
// the left, each cut at the delimiter; the situation word reduced to A, C,
// G or D, and to P for a pending reason. The description of the situation
// is left to the caller (it needs the database).
TRetornoManager LerCamposConsultaCupom(const QString &resposta, const QString &delimitador, double idCupom);

// The road of a coupon's document: the NFC-e's, or the NF-e's path and view
// over the coupon's row.
TTipoDocumento TipoDocumentoCupom(TTipoEnvioNFCe tipo);
// Whether a coupon consult answer can be read: whole (consultaLegivel: its
// fields through the cancellation protocol, the XML when it came), or the
// manager's word that it holds no such coupon.
bool ConsultaCupomLegivel(const QString &resposta, const QString &delimitador);

// Whether a failure's text names the manager's stand-by.
bool MensagemStandBy(const QString &mensagem);

// The line that frames each coupon operation on the memo.
extern const QString TracosCupom;
// The manager's path segment of a coupon's document ("nfce" for teNFCE,
// "nfe" otherwise) and its name in the texts ("NFCe", "NFe").
QString SegmentoCupom(TTipoEnvioNFCe tipo);
QString NomeDocumentoCupom(TTipoEnvioNFCe tipo);

class TEnvioNFCe
{
public:
    // The manager's "NumeroAutomatico" for a kind ("NFCE", "NFE").
    using NumeracaoAutomatica = std::function<QString(const QString &tipo)>;
    // The print of an authorised coupon (kind "I").
    using ImprimirAutorizado = std::function<void(double idCupom, const QString &chave, TTipoEnvioNFCe tipo)>;

    // exceptionStandBy: the console's flag, set after a caught failure of
    // the NFC-e send and of the resolve.
    TEnvioNFCe(ManagerClient &manager, TCupomNFCe &cupom, TGeradorNFCeTX2 &gerador, bool &exceptionStandBy);

    NumeracaoAutomatica numeracaoAutomatica;
    ImprimirAutorizado imprimirAutorizado;

    bool EnviarNFCe(TSaidaCupom &saida, double idCupom, const TFormaEmissao &forma, TTipoEnvioNFCe tipoEnvio);
    bool ReenviarNFCe(TSaidaCupom &saida, double idCupom, const TFormaEmissao &forma, const QString &userName,
                      TTipoEnvioNFCe tipoEnvio, int docPendente);
    // The manager's resolve answer, accents folded. A resolve or consult
    // the manager left unanswered (or answered unreadably) keeps the coupon
    // in P with a red line; only the manager's own refusal discards it and
    // sends it to D.
    QString ResolverNFCe(TSaidaCupom &saida, double idCupom, const QString &chaveAcesso, TTipoEnvioNFCe tipoEnvio);
    TRetornoManager ConsultarNFCe(TSaidaCupom &saida, double idCupom, const QString &chaveAcesso,
                                  TTipoEnvioNFCe tipoEnvio);
    void DescartarNFCe(TSaidaCupom &saida, double idCupom, const QString &chaveAcesso, TTipoEnvioNFCe tipoEnvio);
    void TratarRejeicaoManagerNFCe(const QString &retorno, double idCupom);
    double GerarNFCeNumeroLote(TTipoEnvioNFCe tipoEnvio);

    // operacao "E" (send) or "R" (resolve); each refused check shows its
    // warning, and both run.
    bool validarSituacaoCupom(TSaidaCupom &saida, const TDataSet &cupom, const QString &operacao,
                              const TFormaEmissao &forma);
    // The sends catch their failures: the record's description holds them.
    TRetornoManager enviarNFCeManager(TSaidaCupom &saida, const TFormaEmissao &forma, TTipoEnvioNFCe tipoEnvio,
                                      double idCupom);
    TRetornoManager enviarNFeManager(TSaidaCupom &saida, const TFormaEmissao &forma, TTipoEnvioNFCe tipoEnvio,
                                     double idCupom);
    // Nothing answered (the refused cookie included) raises
    // EManagerSemResposta.
    TRetornoManager consultarCupomManager(TSaidaCupom &saida, const QString &chave, TTipoEnvioNFCe tipoEnvio,
                                          double idCupom);
    TRotaDocumento &rota(TTipoEnvioNFCe tipoEnvio) { return tipoEnvio == teNFCE ? m_rotaNFCe : m_rotaNFe; }
    TRetornoManager lerRetornoConsultaCupom(TSaidaCupom &saida, const QString &resposta, double idCupom);
    TRetornoManager tratarRetornoEnvioCupom(TSaidaCupom &saida, const QString &resposta, const QString &formaEmissao,
                                            TTipoEnvioNFCe tipoEnvio, double idCupom);
    void atualizarSituacaoCupom(TSaidaCupom &saida, const TRetornoManager &retorno, TTipoEnvioNFCe tipoEnvio);
    // The first 100 characters of the database's description; a failure
    // shows its warning and gives an empty text.
    QString descricaoSituacaoCupom(TSaidaCupom &saida, const QString &codigo);

private:
    // The coupon's row in Q_NFCe.
    void abrirCupom(double idCupom);
    TRetornoManager enviarManager(TSaidaCupom &saida, const TFormaEmissao &forma, TTipoEnvioNFCe tipoEnvio,
                                  double idCupom, bool nfce);
    QString situacaoAtual(double idCupom);
    // A consult answer that cannot be read raises EManagerSemResposta with
    // the coupon's unreadable-answer text.
    void exigirConsultaLegivel(const QString &resposta, TTipoEnvioNFCe tipoEnvio, double idCupom);
    // The red line of a coupon the manager left unanswered.
    QString textoSemRespostaCupom(const QString &mensagem, TTipoEnvioNFCe tipoEnvio, double idCupom);

    ManagerClient &m_manager;
    TCupomNFCe &m_cupom;
    TGeradorNFCeTX2 &m_gerador;
    bool &m_exceptionStandBy;
    TRotaDocumento m_rotaNFCe, m_rotaNFe;
    TQuery m_tipoEmissao, m_situacaoAtual, m_descricaoSituacao, m_rejeicao;
};
