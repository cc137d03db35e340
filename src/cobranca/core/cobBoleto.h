#pragma once
// The printed slip forms. TBoleto serves every bank but 104, 021 and the
// unregistered collection of 399, which have forms of their own. A form is a
// band report built in code, A4 portrait in 1/96-inch units (794 x 1123), in
// four sections that flow like bands: the delivery receipt (title band), the
// payer's receipt and the registration sheet (detail bands) and the
// compensation slip (summary band). A section switched off takes no room.
// Every box is an element under its control name; the registration sheet's
// names end in "2", the compensation slip's in "3", the delivery receipt's
// in "Entrega".
#include "platform/core/ReportModel.h"

#include <QHash>
#include <QString>
#include <QStringList>

enum class TCobModeloBoleto { Padrao, Caixa104, Banestes021, SemRegistro };

class TBoleto
{
public:
    TBoleto();
    virtual ~TBoleto();
    TBoleto(const TBoleto &) = delete;
    TBoleto &operator=(const TBoleto &) = delete;

    TReport Relatorio;
    // The form's printer; empty: the system's default.
    QString Impressora;

    TReportBand &QRBandComprovanteEntrega() const { return *m_entrega; }
    TReportBand &QRSubDetail1() const { return *m_recibo; }
    TReportBand &QRFichaRegistro() const { return *m_ficha; }
    TReportBand &bandDetalhe() const { return *m_compensacao; }

    TCobModeloBoleto Modelo() const { return m_modelo; }
    // Forms alive in the process (each output frees its own).
    static int Instancias();
    // A control by name; raises when the form has none.
    TReportElement &Controle(const QString &nome) const;
    TReportElement *ProcurarControle(const QString &nome) const { return m_controles.value(nome); }
    // The logo images of a section, by the suffix of its logo names ("",
    // "Entrega", "2", "3"): the form's default logo first, then the banks'.
    QStringList ImagensLogotipo(const QString &sufixoSecao) const;
    // The text of the form's default logo.
    QString TextoLogotipoPadrao() const { return m_textoLogoPadrao; }

protected:
    explicit TBoleto(TCobModeloBoleto modelo);

private:
    friend class TLeiauteBoleto;
    TCobModeloBoleto m_modelo;
    QHash<QString, TReportElement *> m_controles;
    QHash<QString, QStringList> m_logos;
    QString m_textoLogoPadrao;
    TReportBand *m_entrega = nullptr;
    TReportBand *m_recibo = nullptr;
    TReportBand *m_ficha = nullptr;
    TReportBand *m_compensacao = nullptr;
};

class TBoleto104 : public TBoleto
{
public:
    TBoleto104() : TBoleto(TCobModeloBoleto::Caixa104) {}
};

class TBoleto021 : public TBoleto
{
public:
    TBoleto021() : TBoleto(TCobModeloBoleto::Banestes021) {}
};

class TBoletoSemRegistro : public TBoleto
{
public:
    TBoletoSemRegistro() : TBoleto(TCobModeloBoleto::SemRegistro) {}
};

namespace cob {
// The Arial of the forms: a face with the same metrics (Liberation Sans).
inline constexpr const char16_t *FonteBoleto = u"Liberation Sans";
// Type sizes of the form are character heights in pixels; the report wants points.
constexpr double PontosDePixels(double pixels) { return pixels * 72.0 / 96.0; }

// Section suffixes of the control names.
inline const QString SufixoEntrega = QStringLiteral("Entrega");
inline const QString SufixoRecibo = QString();
inline const QString SufixoFicha = QStringLiteral("2");
inline const QString SufixoCompensacao = QStringLiteral("3");
} // namespace cob
