#include "platform/core/PdfMerge.h"
#include "platform/core/Exceptions.h"
#include "platform/core/PdfDocument.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

// Objects nested deeper than this under a page are written after it rather
// than inside the walk, so a long chain cannot exhaust the stack.
constexpr int profundidadeMaxima = 64;

void appendName(QByteArray &out, const std::string &name)
{
    // `name` is qpdf's normalised form: "/" and the name's bytes.
    out.append('/');
    static const char hex[] = "0123456789ABCDEF";
    for (size_t i = 1; i < name.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (c < 0x21 || c > 0x7E || std::strchr("()<>[]{}/%#", c)) {
            out.append('#');
            out.append(hex[c >> 4]);
            out.append(hex[c & 15]);
        } else {
            out.append(char(c));
        }
    }
}

// The merged file, written as its objects are made: each page, its content
// and what it refers to go out while its source is open, and objects equal
// to one already written (the fonts and images every slip of a run embeds
// alike) are written once and shared. Memory holds the offsets and, per
// written object, a hash and where its bytes are, to compare a candidate
// with the bytes in the file.
class TEscritorUniao
{
public:
    explicit TEscritorUniao(const QString &caminho) : m_saida(caminho), m_leitura(caminho)
    {
        if (!m_saida.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw Exception(QCoreApplication::translate("PdfMerge", "Não foi possível gravar o arquivo ") + caminho);
        escrever(QByteArrayLiteral("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n"));
        reservar(); // 1: the catalog
        reservar(); // 2: the page tree
    }

    // The source's objects already written stay valid while it is open.
    struct Fonte
    {
        struct Hash
        {
            size_t operator()(const QPDFObjGen &og) const { return std::hash<long long>()((long long)og.getObj() << 20 ^ og.getGen()); }
        };
        std::unordered_map<QPDFObjGen, int, Hash> numeros; // source object -> merged object
    };

    void Pagina(Fonte &fonte, QPDFObjectHandle pagina)
    {
        const int numero = reservar();
        m_paginas.push_back(numero);
        // A page named twice is two pages: its number is its own each time.
        const QPDFObjGen og = pagina.getObjGen();
        auto anterior = fonte.numeros.find(og);
        const int antes = anterior == fonte.numeros.end() ? 0 : anterior->second;
        fonte.numeros[og] = numero;
        QByteArray corpo("<< /Type /Page /Parent 2 0 R");
        chaves(fonte, pagina, corpo, 0, [](const std::string &chave) { return chave == "/Parent" || chave == "/Type"; });
        corpo.append(" >>");
        gravar(numero, corpo);
        pendentes(fonte);
        if (antes)
            fonte.numeros[og] = antes;
        else
            fonte.numeros.erase(og);
    }

    void Versao(const std::string &versao)
    {
        if (versao.size() >= 3 && versao > m_versao)
            m_versao = versao;
    }

    void Concluir(const QString &caminho)
    {
        QByteArray arvore("<< /Type /Pages /Count ");
        arvore.append(QByteArray::number(qsizetype(m_paginas.size())));
        arvore.append(" /Kids [");
        for (int p : m_paginas) {
            arvore.append(QByteArray::number(p));
            arvore.append(" 0 R ");
        }
        arvore.append("] >>");
        gravar(2, arvore);
        QByteArray catalogo("<< /Type /Catalog /Pages 2 0 R");
        if (m_versao > "1.4")
            catalogo.append(" /Version /").append(m_versao.c_str());
        catalogo.append(" >>");
        gravar(1, catalogo);

        PdfCrossReference(m_offsets, m_posicao, 0, [this](const QByteArray &bytes) { escrever(bytes); });
        if (!m_saida.flush() || m_falhou)
            throw Exception(QCoreApplication::translate("PdfMerge", "Não foi possível gravar o arquivo ") + caminho);
        m_saida.close();
    }

private:
    struct Escrito
    {
        int numero;
        qint64 inicio; // of the body, after "n 0 obj\n"
        qsizetype tamanho;
        QByteArray bytes; // kept once the object was found equal
    };
    static constexpr qsizetype guardadosMaximo = 16 << 20;
    qsizetype m_guardados = 0;
    QByteArray m_lido;

    QFile m_saida, m_leitura;
    qint64 m_posicao = 0;
    bool m_falhou = false;
    std::vector<qint64> m_offsets;
    std::vector<int> m_paginas;
    // Objects reached below the depth bound, written after the walk.
    std::vector<std::pair<QPDFObjectHandle, int>> m_fila;
    std::unordered_multimap<size_t, Escrito> m_escritos;
    std::string m_versao = "1.4";

    int reservar()
    {
        m_offsets.push_back(-1);
        return int(m_offsets.size());
    }

    void escrever(const QByteArray &bytes)
    {
        if (m_falhou)
            return;
        if (m_saida.write(bytes) != bytes.size())
            m_falhou = true;
        m_posicao += bytes.size();
    }

    qint64 gravar(int numero, const QByteArray &corpo)
    {
        m_offsets[size_t(numero - 1)] = m_posicao;
        escrever(QByteArray::number(numero) + " 0 obj\n");
        const qint64 inicio = m_posicao;
        escrever(corpo);
        escrever(QByteArrayLiteral("\nendobj\n"));
        return inicio;
    }

    // The number of an equal object already in the file, 0 when none. An
    // object found equal once (a face or logo every slip embeds) keeps its
    // bytes in memory, up to a bound, so the next ones compare there.
    int igual(size_t hash, const QByteArray &corpo)
    {
        const auto [de, ate] = m_escritos.equal_range(hash);
        for (auto it = de; it != ate; ++it) {
            Escrito &e = it->second;
            if (e.tamanho != corpo.size())
                continue;
            if (!e.bytes.isEmpty()) {
                if (e.bytes == corpo)
                    return e.numero;
                continue;
            }
            if (!m_saida.flush())
                m_falhou = true;
            if (!m_leitura.isOpen() && !m_leitura.open(QIODevice::ReadOnly))
                return 0;
            m_lido.resize(corpo.size());
            if (!m_leitura.seek(e.inicio) || m_leitura.read(m_lido.data(), m_lido.size()) != m_lido.size()
                || m_lido != corpo)
                continue;
            if (m_guardados + corpo.size() <= guardadosMaximo) {
                e.bytes = corpo;
                m_guardados += corpo.size();
            }
            return e.numero;
        }
        return 0;
    }

    // Writes the object (or finds its equal) and gives its merged number.
    int objeto(Fonte &fonte, QPDFObjectHandle o, int profundidade)
    {
        const QPDFObjGen og = o.getObjGen();
        if (auto it = fonte.numeros.find(og); it != fonte.numeros.end()) {
            // 0: the object is being written (this is a way back to it).
            if (it->second == 0)
                it->second = reservar();
            return it->second;
        }
        if (profundidade > profundidadeMaxima) {
            const int numero = reservar();
            fonte.numeros.emplace(og, numero);
            m_fila.emplace_back(o, numero);
            return numero;
        }
        // Marked while its parts are written: a part that refers back to it
        // (an annotation naming its page) takes a number reserved then, and
        // the object is written under that number, unshared.
        fonte.numeros.emplace(og, 0);
        QByteArray corpo;
        corpo.reserve(256);
        corpoDe(fonte, o, corpo, profundidade);
        int &numero = fonte.numeros[og];
        if (numero == 0) {
            const size_t hash = qHash(corpo);
            numero = igual(hash, corpo);
            if (numero == 0) {
                numero = reservar();
                const qint64 inicio = gravar(numero, corpo);
                m_escritos.emplace(hash, Escrito{numero, inicio, corpo.size(), {}});
            }
        } else {
            gravar(numero, corpo);
        }
        return numero;
    }

    void pendentes(Fonte &fonte)
    {
        while (!m_fila.empty()) {
            auto [o, numero] = m_fila.back();
            m_fila.pop_back();
            QByteArray corpo;
            corpoDe(fonte, o, corpo, 1);
            gravar(numero, corpo);
        }
    }

    void corpoDe(Fonte &fonte, QPDFObjectHandle &o, QByteArray &corpo, int profundidade)
    {
        if (!o.isStream()) {
            direto(fonte, o, corpo, profundidade);
            return;
        }
        QPDFObjectHandle dicionario = o.getDict();
        const std::shared_ptr<Buffer> dados = o.getRawStreamData();
        corpo.reserve(corpo.size() + qsizetype(dados->getSize()) + 512);
        corpo.append("<<");
        chaves(fonte, dicionario, corpo, profundidade, [](const std::string &chave) { return chave == "/Length"; });
        corpo.append(" /Length ");
        corpo.append(QByteArray::number(qulonglong(dados->getSize())));
        corpo.append(" >>\nstream\n");
        corpo.append(reinterpret_cast<const char *>(dados->getBuffer()), qsizetype(dados->getSize()));
        corpo.append("\nendstream");
    }

    // A dictionary's entries but those `pular` names, each value one level down.
    template <class Pular>
    void chaves(Fonte &fonte, QPDFObjectHandle &dicionario, QByteArray &corpo, int profundidade, Pular pular)
    {
        for (const std::string &chave : dicionario.getKeys()) {
            if (pular(chave))
                continue;
            corpo.append(' ');
            appendName(corpo, chave);
            corpo.append(' ');
            valor(fonte, dicionario.getKey(chave), corpo, profundidade + 1);
        }
    }

    void valor(Fonte &fonte, QPDFObjectHandle v, QByteArray &corpo, int profundidade)
    {
        if (v.isIndirect()) {
            if (v.isNull()) {
                corpo.append("null");
                return;
            }
            corpo.append(QByteArray::number(objeto(fonte, v, profundidade)));
            corpo.append(" 0 R");
            return;
        }
        direto(fonte, v, corpo, profundidade);
    }

    void direto(Fonte &fonte, QPDFObjectHandle &v, QByteArray &corpo, int profundidade)
    {
        switch (v.getTypeCode()) {
        case ::ot_array: {
            corpo.append('[');
            bool primeiro = true;
            for (QPDFObjectHandle item : v.aitems()) {
                if (!primeiro)
                    corpo.append(' ');
                primeiro = false;
                valor(fonte, item, corpo, profundidade + 1);
            }
            corpo.append(']');
            return;
        }
        case ::ot_dictionary: {
            // A page reached other than as a page of the merge (a link's
            // target) keeps no way up to its source's page tree.
            const bool pagina = v.isPageObject();
            corpo.append("<<");
            chaves(fonte, v, corpo, profundidade, [pagina](const std::string &chave) { return pagina && chave == "/Parent"; });
            corpo.append(" >>");
            return;
        }
        case ::ot_name: appendName(corpo, v.getName()); return;
        case ::ot_boolean:
        case ::ot_integer:
        case ::ot_real:
        case ::ot_string: corpo.append(QByteArray::fromStdString(v.unparse())); return;
        default: corpo.append("null"); return;
        }
    }
};

} // namespace

void MergePdfFiles(const QStringList &inputs, const QString &output)
{
    std::vector<TPdfPart> parts;
    for (const QString &input : inputs)
        parts.push_back({input, 0, -1});
    MergePdfParts(parts, output);
}

void MergePdfParts(const std::vector<TPdfPart> &parts, const QString &output)
{
    if (parts.empty())
        throw Exception(QCoreApplication::translate("PdfMerge", "Nenhum arquivo PDF informado para unir"));
    const QString partial = output + QStringLiteral(".part");
    try {
        TEscritorUniao escritor(partial);
        // A file named by page ranges (the run's document) stays open for the
        // whole merge, so its pages are found once and what they share is
        // written once; a file named whole is read, written and closed.
        struct Aberta
        {
            QByteArray bytes; // a file named whole, read at once: qpdf seeks for every object it reads
            std::unique_ptr<QPDF> pdf;
            std::vector<QPDFObjectHandle> paginas;
            TEscritorUniao::Fonte fonte;
        };
        std::map<QString, Aberta> porFaixas;
        const auto abrir = [&](const QString &arquivo, Aberta &a, bool inteiro) {
            if (!QFile::exists(arquivo))
                throw Exception(QCoreApplication::translate("PdfMerge", "Arquivo PDF não encontrado: ") + arquivo);
            a.pdf = std::make_unique<QPDF>();
            a.pdf->setSuppressWarnings(true);
            const QByteArray nome = QFile::encodeName(arquivo);
            QFile f(arquivo);
            if (inteiro && f.open(QIODevice::ReadOnly)) {
                a.bytes = f.readAll();
                a.pdf->processMemoryFile(nome.constData(), a.bytes.constData(), size_t(a.bytes.size()));
            } else {
                a.pdf->processFile(nome.constData());
            }
            QPDFPageDocumentHelper paginas(*a.pdf);
            paginas.pushInheritedAttributesToPage();
            for (QPDFPageObjectHelper &p : paginas.getAllPages())
                a.paginas.push_back(p.getObjectHandle());
            escritor.Versao(a.pdf->getPDFVersion());
        };
        for (const TPdfPart &part : parts) {
            Aberta avulsa;
            Aberta *a = &avulsa;
            if (part.count >= 0) {
                auto it = porFaixas.find(part.file);
                if (it == porFaixas.end()) {
                    it = porFaixas.emplace(part.file, Aberta()).first;
                    abrir(part.file, it->second, false);
                }
                a = &it->second;
            } else {
                abrir(part.file, avulsa, true);
            }
            const int first = std::max(0, part.first);
            const int end = part.count < 0 ? int(a->paginas.size()) : std::min(int(a->paginas.size()), first + part.count);
            for (int i = first; i < end; ++i)
                escritor.Pagina(a->fonte, a->paginas[size_t(i)]);
        }
        escritor.Concluir(partial);
    } catch (const Exception &) {
        QFile::remove(partial);
        throw;
    } catch (const std::exception &e) {
        QFile::remove(partial);
        throw Exception(
            QCoreApplication::translate("PdfMerge", "Erro ao unir arquivos PDF: ") + QString::fromUtf8(e.what()));
    }
    QFile::remove(output);
    if (!QFile::rename(partial, output)) {
        QFile::remove(partial);
        throw Exception(QCoreApplication::translate("PdfMerge", "Não foi possível gravar o arquivo ") + output);
    }
}
