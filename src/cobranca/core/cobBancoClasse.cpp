#include "cobranca/core/cobBancoClasse.h"
#include "cobranca/core/cobBancos.h"
#include "cobranca/core/cobTexto.h"

#include <utility>
#include <vector>

namespace {

struct RegisteredClass
{
    QString name;
    TCobFabricaBanco factory;
};

std::vector<RegisteredClass> &registry()
{
    static std::vector<RegisteredClass> classes = [] {
        std::vector<RegisteredClass> initial;
        for (const TCobClassePadrao &c : CobClassesPadrao())
            initial.push_back({c.nome, c.fabrica});
        return initial;
    }();
    return classes;
}

// Fill the registry when the library loads, as the per-bank units did.
[[maybe_unused]] const bool loadedAtStart = (registry(), true);

[[noreturn]] void notPublished(TCobOperacao operacao)
{
    throw Exception(QStringLiteral("Operação %1 não publicada").arg(CobNomeOperacao(operacao)));
}

} // namespace

QStringView CobNomeOperacao(TCobOperacao operacao)
{
    switch (operacao) {
    case TCobOperacao::GetNomeBanco: return u"GetNomeBanco";
    case TCobOperacao::GetCampoLivreCodigoBarra: return u"GetCampoLivreCodigoBarra";
    case TCobOperacao::CalcularDigitoNossoNumero: return u"CalcularDigitoNossoNumero";
    case TCobOperacao::FormatarBoleto: return u"FormatarBoleto";
    case TCobOperacao::LerRetorno: return u"LerRetorno";
    case TCobOperacao::GerarRemessa: return u"GerarRemessa";
    }
    return {};
}

bool TCobBancoClasse::Publica(QStringView nomeOperacao) const
{
    for (TCobOperacao op : {TCobOperacao::GetNomeBanco, TCobOperacao::GetCampoLivreCodigoBarra,
                            TCobOperacao::CalcularDigitoNossoNumero, TCobOperacao::FormatarBoleto,
                            TCobOperacao::LerRetorno, TCobOperacao::GerarRemessa})
        if (CobNomeOperacao(op) == nomeOperacao)
            return PublicaOperacao(op);
    return false;
}

bool TCobBancoClasse::PublicaOperacao(TCobOperacao) const { return false; }
QString TCobBancoClasse::GetNomeBanco() const { notPublished(TCobOperacao::GetNomeBanco); }
QString TCobBancoClasse::CalcularDigitoNossoNumero(const TCobTitulo &) const { notPublished(TCobOperacao::CalcularDigitoNossoNumero); }
QString TCobBancoClasse::GetCampoLivreCodigoBarra(const TCobTitulo &) const { notPublished(TCobOperacao::GetCampoLivreCodigoBarra); }
void TCobBancoClasse::FormatarBoleto(const TCobTitulo &, QString &, QString &, QString &, QString &, QString &) const { notPublished(TCobOperacao::FormatarBoleto); }
bool TCobBancoClasse::LerRetorno(TCobranca &, const QStringList &) const { notPublished(TCobOperacao::LerRetorno); }
bool TCobBancoClasse::GerarRemessa(TCobranca &, QStringList &) const { notPublished(TCobOperacao::GerarRemessa); }

void CobRegistrarClasse(const QString &nomeClasse, TCobFabricaBanco fabrica)
{
    for (RegisteredClass &c : registry())
        if (c.name == nomeClasse) {
            c.factory = fabrica;
            return;
        }
    registry().push_back({nomeClasse, fabrica});
}

void CobRemoverClasse(const QString &nomeClasse)
{
    std::erase_if(registry(), [&](const RegisteredClass &c) { return c.name == nomeClasse; });
}

TCobFabricaBanco CobLocalizarClasse(QStringView nomeClasse)
{
    for (const RegisteredClass &c : registry())
        if (c.name == nomeClasse)
            return c.factory;
    return nullptr;
}

QStringList CobClassesRegistradas()
{
    QStringList names;
    for (const RegisteredClass &c : registry())
        names << c.name;
    return names;
}

QString CobCodigoBanco(QStringView codigo)
{
    return AjustarTexto(codigo, 3, false, u'0');
}
