#pragma once
// The TX2 text of one point-of-sale coupon, as an NFC-e (model 65) or as an
// NF-e issued from the point of sale: "INCLUIR", the header and total tags,
// the item blocks, the payment parts (YA, and YB for a sale through an
// intermediary), the printer line, the e-mail lines, "SALVAR" and, for the
// NF-e layout 3.10, the change after it.
//
// The tag queries and two lookups run on the shared connection of the point
// of sale; the order category's three lookups and the YB part on the host's
// ("Data_Base"). Column names are upper-cased by the TX2 writer. One
// builder per console keeps its statements prepared.
#include "edoc/core/TNFCe.h"
#include "platform/core/TQuery.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>

class ManagerClient;

class TGeradorNFCeTX2
{
public:
    using Log = std::function<void(const QString &texto, const QColor &cor)>;

    // manager: asked for the NFC-e status when the environment label is
    // empty. parametros: the session's Q_Parametros_NFCe_DBE (the layout
    // versions, print form and printer of the point of sale).
    TGeradorNFCeTX2(ManagerClient &manager, Log exibirLog, TQuery &parametros);

    // The caption of the console's environment label ("Homologação",
    // "Produção"); empty when the console shows none.
    QString ambiente;
    // The database server's clock (the intermediary rule) and the local date
    // (the payment codes 16 to 19); tests set them.
    std::function<QDateTime()> relogioServidor;
    std::function<QDate()> dataLocal = [] { return QDate::currentDate(); };

    // Fills rec.NFCe (cleared first) for rec.id_NFCe and rec.TipoEnvio. A
    // payment of code 16 to 19 before its note's date writes a red line and
    // aborts (EAbort).
    void gerarTX2NFCe(TNFCe &rec);
    // One tag line per column of the current row but the last.
    void gerarTagsNFCe(TTX2Lines &linhas, const TDataSet &query);
    void gerarItensNFCe(TTX2Lines &linhas, double idCupom);
    void gerarPagamentosNFCe(TTX2Lines &linhas, double idCupom);
    void gerarEmailNFCe(TTX2Lines &linhas, TTipoEnvioNFCe tipoEnvio, double idCupom);

    // Single-value lookups of the coupon.
    int empresaCupom(double idCupom);
    QString modeloDocumentoCupom(double idCupom);  // empty when none
    QVariant categoriaPedidoCupom(double idCupom);
    QString cnpjIntermediador(const QVariant &categoria);
    QString identificacaoPerfilIntermediador(const QVariant &categoria);
    // The date from which a version of a technical note is in force; invalid
    // when it has none.
    QDateTime dataVigenciaNotaTecnicaNFCe(const QString &codigoTecnico, const QString &modelo,
                                          const QString &ambiente, const QString &versao, int empresa);

    // Statements prepared on the server so far.
    int PrepareCount() const;

    TQuery Q_TagsNFCe, Q_TagsNFCe_Soma_Totais, Q_TagsNFCeItem, Q_ParteNFCe, Q_Parte_YB, Q_TagsNFCeExtra,
        Q_existeCST900_NFCe;
    TQuery Q_EmpresaCupom, Q_ModeloDocumentoCupom, Q_CategoriaPedidoCupom, Q_CategoriaPedido, Q_DataVigencia,
        Q_EmailCupom;

private:
    // The environment text: the label, else the NFC-e status Ambiente (asked
    // once per coupon).
    QString ambienteConhecido();
    QString parametro(const char *campo) const;

    ManagerClient &m_manager;
    Log m_log;
    TQuery &m_parametros;
    bool m_statusLido = false;
    QString m_ambienteStatus;
};
