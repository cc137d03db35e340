#pragma once
// The CF-e SAT client: issues, consults, cancels and prints the electronic
// consumer receipt of a point of sale's SAT device for one coupon. The
// device is reached through a manager that runs at the point of sale
// ("http://" + SAT_IP + ":" + SAT_PORTA + "/ManagerAPIWeb/nfce/..."), with
// the TX2 grammar and the EXCEPTION convention of the e-document manager
// and the delimiter of the point-of-sale parameters.
//
// TF_SAT holds the HTTP client and the queries and is never shown; its one
// instance F_SAT lives from the first TSAT built to the next TSAT freed,
// so each operation on a coupon builds and frees one TSAT.
#include "edoc/core/ManagerClient.h"
#include "edoc/core/TNFCe.h"
#include "edoc/core/TRetornoManager.h"
#include "edoc/core/TX2Writer.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TQuery.h"

#include <QString>

// The coupon is unknown to the SAT.
class TRegistroNaoEncontrado : public Exception
{
public:
    using Exception::Exception;
    QString ClassName() const override { return QStringLiteral("TRegistroNaoEncontrado"); }
};

class TF_SAT
{
public:
    TF_SAT();
    TF_SAT(const TF_SAT &) = delete;
    TF_SAT &operator=(const TF_SAT &) = delete;

    const QString Caption = QStringLiteral("SAT");

    // The point-of-sale manager's client. Its credential cookie comes from
    // the deployment's settings SatManagerCnpj, SatManagerGrupo,
    // SatManagerUsuario and SatManagerSenha; the trace hides it whole.
    ManagerClient IdHTTP1;

    // The coupon with its point of sale, settings and customer: on the
    // shared connection, and the same statement on the host's.
    TQuery Q_PDV_CUPOM, Q_PDV_CUPOM_DBE;
    // A point of sale's SAT address, printer, series and print form.
    TQuery Q_PARAMETRO_PDV;
    // The CF-e's tags: header, items, payments; each ends with FIM.
    TQuery Q_TagsSAT, Q_TagsSatItem, Q_TagsRecebCupom;

    // One tag line per column of the current row up to FIM (any case): null
    // values left out, accents folded, lines joined and trimmed; a one-blank
    // value gives the tag with an empty value.
    void GerarTags(TTX2Lines &arquivo, const TDataSet &Q_Tags);
    // The accented letters as plain ones, º and ª as a full stop.
    static QString ReplaceCaracteres(const QString &value);
};

extern TF_SAT *F_SAT;

class TSAT
{
public:
    // The coupon's SAT: tcDBE reads it on the shared connection, tcBDE on
    // the host's. Raises the first configuration gap found.
    TSAT(double id_cupom, TTipoConexao tipoConexao);
    // A point of sale's SAT (no coupon).
    explicit TSAT(double sequencialPDV);
    // Destroy: closes the queries and frees F_SAT.
    ~TSAT();
    TSAT(const TSAT &) = delete;
    TSAT &operator=(const TSAT &) = delete;

    // existeCST900 and mmFita are not used; q_Parametros: the session's
    // point-of-sale settings (print form and printer).
    TRetornoManager enviarCFESat(int vExisteCST900, TNFCe &rCFe, const TDataSet &q_Parametros);
    // An answer without every field up to the description (a cut one) is
    // unreadable: it raises and nothing of it is stored.
    TRetornoManager ConsultarCFeSAT();
    // The justification is not sent: the SAT cancels by key.
    TRetornoManager CancelarCFESAT(const QString &Chave_Acesso, const QString &justificativa);
    QString ImprimirCFE(const QString &chaveAcesso);
    void GerarTX2Sat(int vExisteCST900, TNFCe &rCFe, const TDataSet &q_Parametros);

    // The answers, fields cut at the delimiter; each raises when the
    // answer holds no delimiter. The send and cancel readers return the
    // status.
    QString lerRetornoEnvioSAT(const QString &retorno);
    QString lerRetornoCancelamentoSAT(const QString &retorno);
    void lerRetornoConsultaSAT(const QString &retorno);
    // " " + the answer after its second delimiter, when it is an EXCEPTION.
    void validarExcecaoSAT(const QString &retorno) const;
    void gravarTX2SAT(const QString &tx2);
    // Writes the situation the consult gave, only when the coupon's differs.
    void atualizarCupomSAT(const QString &situacao);

    const QString &descricao() const { return FDescricao; }
    const QString &chave() const { return FChave; }
    const QString &numeroCupom() const { return FNumeroCupom; }
    const QString &protocolo() const { return FProtocolo; }
    const QString &delimitador() const { return FDelimitador; }
    const QString &Stat() const { return FStat; }
    const QString &NomeImpressora() const { return FNomeImpressora; }
    const QString &Serie() const { return FSerie; }
    const QString &dataEmissao() const { return FDataEmissao; }
    const QString &horaEmissao() const { return FHoraEmissao; }
    const QString &numeroCupomConsulta() const { return FNumeroCupomConsulta; }
    // The coupon's situation when the SAT was built for it (empty for a
    // point of sale's SAT).
    const QString &situacaoCupom() const { return FSituacaoCupom; }

private:
    static TF_SAT &formulario();
    void configurarCliente();
    // The field before the next delimiter, taken from resto with it; the
    // whole rest when no delimiter is left.
    QString proximoCampo(QString &resto) const;
    void exigirDelimitador(const QString &retorno) const;
    // The status before the next delimiter; the description is the rest
    // from that delimiter on.
    QString lerStatus(const QString &resto);
    void Destroy();

    QString FPortaSat, FIpSat, FSerie;
    double FSequencialPDV = 0;
    QString FIdCupom, FDelimitador, FDescricao, FChave, FNumeroCupom, FProtocolo, FStat, FNumeroCupomConsulta,
        FDataEmissao, FHoraEmissao, FNomeImpressora, FFormaImpressao, FSituacaoCupom;
};
