#pragma once
// Base of the supported banks: each answers its name and its file support
// from one row of the banks table; the subclasses add the bank's rules.
#include "cobranca/core/cobBancoClasse.h"

#include <QStringView>

enum class TCobSuporteArquivos {
    Recusa,  // remittance and return fail with the refusal texts
    Nenhum,  // both answer False and touch nothing
    Leiaute, // the bank class writes and reads its own layouts
};

struct TCobDadosBanco
{
    QStringView codigo;
    QStringView nome;
    TCobSuporteArquivos arquivos;
    QStringView codigoRecusa; // the code the refusal names
    bool retornoRecusadoComoRemessa = false; // the return refusal speaks of "remessa"
};

// The row of a supported bank; a code outside the table is a programming error.
const TCobDadosBanco &CobDadosBanco(QStringView codigo);

class TCobBancoTabela : public TCobBancoClasse
{
public:
    explicit TCobBancoTabela(QStringView codigo) : m_dados(CobDadosBanco(codigo)) {}

    QString GetNomeBanco() const override { return m_dados.nome.toString(); }
    QString Codigo() const { return m_dados.codigo.toString(); }
    // Banks without a layout of their own refuse or answer False, as the table says.
    bool LerRetorno(TCobranca &ACobranca, const QStringList &Retorno) const override;
    bool GerarRemessa(TCobranca &ACobranca, QStringList &Remessa) const override;

protected:
    bool PublicaOperacao(TCobOperacao operacao) const override;

private:
    const TCobDadosBanco &m_dados;
};

// Shared pieces of the bank rules.
namespace cob {
// The digit of banks whose remainder 1 writes "P": R11(s, 7) → "P", "0" or 11 - r.
QString DigitoRestoP(const QString &s);
// The two last digits of the current year, from the engine's clock.
QString AnoCorrente();

// Texts of the printed slip (FormatarBoleto):
// a code zero-filled to at least seven characters and never cut;
QString LarguraMinima7(const QString &codigo);
// the account's UsoBanco zero-filled to seven, unless it is blank (the box keeps its text);
void UsoBancoZeros7(const TCobTitulo &t, QString &AUsoBanco);
// the account's UsoBanco without its outer blanks.
QString UsoBancoAparado(const TCobTitulo &t);
} // namespace cob
