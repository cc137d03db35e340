#pragma once
// The rules every manifest header passes, on the dataset whose current row
// is the header (the list's MainTable): the defaults of a new manifest, the
// checks before the row is stored, and the GTIN of its predominant product.
// The list window calls them and shows what they refuse.
#include "platform/core/Exceptions.h"

#include <QHash>
#include <QStringList>
#include <QVariant>
#include <optional>

class TDataSet;

enum class TTipoAvisoMDFe { Aviso, Erro, Informacao };

// A header the rules refuse: the text to show, its kind, and whether the
// editor's predominant-product edit is the control to take the focus.
class ERecusaCabecalhoMDFe : public Exception
{
public:
    ERecusaCabecalhoMDFe(QString texto, TTipoAvisoMDFe tipo, bool focoProduto = false)
        : Exception(std::move(texto)), m_tipo(tipo), m_focoProduto(focoProduto) {}
    TTipoAvisoMDFe Tipo() const { return m_tipo; }
    bool FocoProduto() const { return m_focoProduto; }
    QString ClassName() const override { return QStringLiteral("ERecusaCabecalhoMDFe"); }

private:
    TTipoAvisoMDFe m_tipo;
    bool m_focoProduto;
};

// Where the checks read the registers: the database, one statement per
// question, unless a list has read them ahead (TFontesListaMDFe).
class TFontesCabecalhoMDFe
{
public:
    struct Produto
    {
        QVariant sequencial;
        QVariant descricao;
        QString gtin;
    };
    virtual ~TFontesCabecalhoMDFe() = default;
    virtual int EntidadeAtiva(double idEntidade);
    // The product of that code, nullopt when there is none.
    virtual std::optional<Produto> ProdutoPredominante(double codigoEmpresa, double codigoProduto);
};

// The registers behind every row of a list, read in two statements (the
// issuers' activity, the listed products with their GTIN), so ticking the
// whole list costs the same number of statements at any size.
class TFontesListaMDFe final : public TFontesCabecalhoMDFe
{
public:
    explicit TFontesListaMDFe(const TDataSet &lista);
    int EntidadeAtiva(double idEntidade) override;
    std::optional<Produto> ProdutoPredominante(double codigoEmpresa, double codigoProduto) override;

private:
    QHash<qlonglong, int> m_ativa;
    QHash<QPair<qlonglong, qlonglong>, std::optional<Produto>> m_produtos;
    TFontesCabecalhoMDFe m_banco;
};

// The header columns VerificaCabecalhoMDFe and TFontesListaMDFe read or
// write. A list that ticks every row reads only these (with the tick and
// the key) of the rows it has not shown; a column left out here would cost
// a read of each row, never a wrong check.
QStringList ColunasVerificacaoCabecalhoMDFe();

// Defaults of a new manifest, on the row being inserted. Raises the
// refusal for a company without a transmission environment, after the
// other defaults (and the spent sequence value) are set.
void PreencheNovoMDFe(TDataSet &mdfe, const QVariant &codigoEmpresa);

// The checks before a header row is stored (the editor-only first step is
// the editor's). A released header ("F") passes unchecked. The predominant
// product's key, GTIN and description are written into the row.
void VerificaCabecalhoMDFe(TDataSet &mdfe, TFontesCabecalhoMDFe &fontes);

// The GTIN of a company's product: the material's bar code, else a
// homologated EAN, else the material's EAN; empty when none.
QString BuscaGTINProduto(int vCodigoEmpresa, int vCodigoProduto);

// The company whose CNPJ is the issuer's, when exactly one has it; Null otherwise.
QVariant EmpresaDoEmitente(const QVariant &emitenteCnpj);
