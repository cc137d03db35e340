/*
 * Turns a tree of traceability objects into XML text through a visitor. GerarXML wraps the object
 * in an envelope, and SerializaObjetoXML creates one element per object and hands a visitor to its
 * Propriedades, which names each property in turn. The visitor creates the child elements and
 * calls SerializaObjetoXML again for nested objects and list items, so the recursion follows
 * ownership down the tree. The finished text can be saved whole, and is returned with its wrapping
 * cut off. The service contract is kept at the end as constant data.
 */
#include "integrations/core/WSIntegracaoSafeTrace.h"

#include "platform/core/Exceptions.h"

#include <QDir>
#include <QDomDocument>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

namespace WSIntegracaoSafeTrace {

void loteDesossa::Propriedades(TVisitaSafeTrace &v) const
{
    v.texto("inter", inter);
}

// The order of these calls is the order of the elements in the document, so a new property must be
// inserted at its contract position.
void caixa::Propriedades(TVisitaSafeTrace &v) const
{
    v.inteiro("codigoArquivo", codigoArquivo);
    v.texto("numeroPedido", numeroPedido);
    v.inteiro("codigoProduto", codigoProduto);
    v.texto("nomeProduto", nomeProduto);
    v.texto("pesoLiquidoProduto", pesoLiquidoProduto);
    v.texto("idCaixa", idCaixa);
    v.texto("dataDesossa", dataDesossa);
    // A box without a lot passes null here, which still writes an empty loteDesossa element.
    v.objeto("loteDesossa", loteDesossa.get());
    v.texto("sifFrigorifico", sifFrigorifico);
    v.texto("numeroNota", numeroNota);
    v.texto("palete", palete);
    v.inteiro("cnpjDestino", cnpjDestino);
}

void entrada::Propriedades(TVisitaSafeTrace &v) const
{
    v.inteiro("codigoArquivo", codigoArquivo);
    v.texto("numeroPedido", numeroPedido);
    v.texto("dataAbate", dataAbate);
    v.texto("loteAbate", loteAbate);
    v.texto("sequencialAbateLote", sequencialAbateLote);
    v.texto("sexo", sexo);
    v.texto("idBanda", idBanda);
    v.inteiro("qtdeDentes", qtdeDentes);
    v.texto("acabamento", acabamento);
    v.texto("pesoCarcacaQuente", pesoCarcacaQuente);
    v.texto("dataDesossa", dataDesossa);
    // Plain text here, unlike the nested object of the same name in caixa.
    v.texto("loteDesossa", loteDesossa);
    v.texto("nomeQuarto", nomeQuarto);
    v.texto("sifFrigorifico", sifFrigorifico);
    v.texto("razaosocialFrigorifico", razaosocialFrigorifico);
    v.inteiro("cnpjFrigorifico", cnpjFrigorifico);
    v.texto("ufFrigorifico", ufFrigorifico);
    v.texto("municipioFrigorifico", municipioFrigorifico);
    v.texto("nomePropriedade", nomePropriedade);
    v.texto("razaoSocialPropriedade", razaoSocialPropriedade);
    v.inteiro("cnpjPropriedade", cnpjPropriedade);
    v.texto("ufPropriedade", ufPropriedade);
    v.texto("nirfPropriedade", nirfPropriedade);
    v.texto("municipioPropriedade", municipioPropriedade);
    v.texto("latitudePropriedade", latitudePropriedade);
    v.texto("longitudePropriedade", longitudePropriedade);
    v.texto("CAR", CAR);
    v.texto("codPropriedade", codPropriedade);
    v.texto("nfPropriedade", nfPropriedade);
    v.texto("GTA", GTA);
    v.texto("sifDesossa", sifDesossa);
}

void pedido::Propriedades(TVisitaSafeTrace &v) const
{
    v.texto("tipoProteina", tipoProteina);
    v.texto("numeroPedido", numeroPedido);
    v.texto("emailRetorno", emailRetorno);
    v.texto("sifFrigorifico", sifFrigorifico);
    v.texto("siglaWebService", siglaWebService);
    // Objetos() lends raw pointers that stay valid only while this order keeps its lists.
    // Specified() is not consulted, so a list never assigned is written just like an assigned
    // empty one.
    v.lista("entradas", entradas.Objetos());
    v.lista("caixas", caixas.Objetos());
}

void romaneio::Propriedades(TVisitaSafeTrace &v) const
{
    v.lista("pedidos", pedidos.Objetos());
}

namespace {

// Holds a reference to the element being filled, so that element must outlive the visitor.
// SerializaObjetoXML keeps both as locals of the same call.
class EscritaXml final : public TVisitaSafeTrace
{
public:
    explicit EscritaXml(QDomElement &elemento) : m_elemento(elemento) {}

    void texto(const char *nome, const QString &valor) override
    {
        QDomElement filho = novo(nome);
        // No text node is added for an empty value, which leaves the element present but without
        // content.
        if (!valor.isEmpty())
            filho.appendChild(m_elemento.ownerDocument().createTextNode(valor));
    }
    // Zero is written as the digit 0, so an unset number never gives an empty element.
    void inteiro(const char *nome, qint64 valor) override { texto(nome, QString::number(valor)); }
    void objeto(const char *nome, const TObjetoSafeTrace *valor) override
    {
        // The nested object's own element carries the property's name.
        if (!valor) {
            novo(nome);
            return;
        }
        // This element is named by NomeClasse(), not by nome, so the property and the class must
        // share their name, as loteDesossa does.
        SerializaObjetoXML(m_elemento, *valor);
    }
    void lista(const char *nome, const std::vector<const TObjetoSafeTrace *> &itens) override
    {
        QDomElement filho = novo(nome);
        // The list's element takes the property name and each item its class name: entradas holds
        // one entrada element per item.
        for (const TObjetoSafeTrace *item : itens)
            SerializaObjetoXML(filho, *item);
    }

private:
    QDomElement novo(const char *nome)
    {
        QDomElement filho = m_elemento.ownerDocument().createElement(QString::fromLatin1(nome));
        // A QDomElement is a handle to a shared node, so content added through the returned copy
        // shows up in the tree.
        m_elemento.appendChild(filho);
        return filho;
    }

    QDomElement &m_elemento;
};

void removePrimeira(QString &texto, const QString &parte)
{
    const qsizetype i = texto.indexOf(parte);
    if (i >= 0)
        texto.remove(i, parte.size());
}

// The copy's path, or empty when the folder part names no existing folder.
QString caminhoCopia(const QString &arquivo)
{
    if (arquivo.isEmpty())
        return {};
    // Only a forward slash separates the folder. For "out/a.xml" the folder is "out/"; a bare
    // "a.xml" has no folder part and gives no copy.
    const qsizetype barra = arquivo.lastIndexOf(QLatin1Char('/'));
    const QString pasta = barra < 0 ? QString() : arquivo.left(barra + 1);
    if (pasta.isEmpty() || !QFileInfo(pasta).isDir())
        return {};
    // The path ends in the slash, so it names a folder alone and the default file name is used.
    if (barra == arquivo.size() - 1)
        return QDir(pasta).filePath(QStringLiteral("XMLEnvioSafeTrace.xml"));
    return arquivo;
}

void gravaCopia(const QString &caminho, const QString &documento)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves an earlier copy as it was.
    QSaveFile copia(caminho);
    if (!copia.open(QIODevice::WriteOnly) || copia.write(documento.toUtf8()) < 0 || !copia.commit())
        throw Exception(copia.errorString());
}

} // namespace

void SerializaObjetoXML(QDomElement &parent, const TObjetoSafeTrace &objeto)
{
    QDomElement elemento = parent.ownerDocument().createElement(objeto.NomeClasse());
    parent.appendChild(elemento);
    EscritaXml escrita(elemento);
    objeto.Propriedades(escrita);
}

QString GerarXML(const TObjetoSafeTrace &objeto, const QString &arquivo)
{
    QDomDocument documento;
    QDomElement envelope = documento.createElement(QStringLiteral("Envelope"));
    documento.appendChild(envelope);
    QDomElement body = documento.createElement(QStringLiteral("Body"));
    envelope.appendChild(body);
    SerializaObjetoXML(body, objeto);

    QString arvore;
    QTextStream saida(&arvore);
    // An indent of -1 adds no whitespace between the elements. The removals below depend on it,
    // because they look for adjacent tags as one unbroken text.
    envelope.save(saida, -1);
    saida.flush();
    const QString texto = QStringLiteral("<?xml version=\"1.0\"?>\n") + arvore + QLatin1Char('\n');
    // Saved before the wrapping is removed, so the copy holds the full envelope. A failure here
    // raises and no text is returned.
    if (const QString copia = caminhoCopia(arquivo); !copia.isEmpty())
        gravaCopia(copia, texto);

    // The longer patterns must come first: with the plain wrapping removed earlier, the romaneio
    // patterns would no longer match and its element would stay. For a pedido the first two find
    // nothing and the last two do the work, leaving the pedido element. Values cannot match by
    // accident, since the less-than sign is escaped in text nodes.
    QString limpo = texto;
    removePrimeira(limpo, QStringLiteral("<Envelope><Body><romaneio>"));
    removePrimeira(limpo, QStringLiteral("</romaneio></Body></Envelope>"));
    removePrimeira(limpo, QStringLiteral("<Envelope><Body>"));
    removePrimeira(limpo, QStringLiteral("</Body></Envelope>"));
    return limpo;
}

const TRegistroLeitorCarnesWS &RegistroLeitorCarnesWS()
{
    // Built once on the first call, so the returned reference stays valid for later callers.
    static const TRegistroLeitorCarnesWS registro{
        QStringLiteral("{A48CE8A4-A109-2C0F-7C19-6F8A7CD753CD}"), QStringLiteral("urn:LeitorCarnesWS"),
        QStringLiteral("UTF-8"), QString(), QStringLiteral("document")};
    return registro;
}

const QList<TOperacaoSoapDeclarada> &LeitorCarnesWSOperacoes()
{
    static const QList<TOperacaoSoapDeclarada> operacoes{
        {QStringLiteral("xml"), ParametrosSoap(QStringLiteral("xml codigoEmpresa senha")), QStringLiteral("string")},
    };
    return operacoes;
}

} // namespace WSIntegracaoSafeTrace
