#pragma once
// One user at a time resolves a document: a session advisory lock of the
// document (its table and id), taken before the resolve is asked of the
// manager and held until the outcome is written. A second user's resolve
// of the same document meanwhile finds it taken and posts nothing. The
// server frees the lock with the session, so a client that died holds
// nothing.
#include "platform/core/TQuery.h"

#include <QString>

struct TTipoDocumento;

class TTravaResolucao
{
public:
    // The lock's two statements, held by a road and prepared once for every
    // document it resolves.
    struct Comandos
    {
        explicit Comandos(const QString &conexao);
        TQuery tentativa, liberacao;
    };

    // Tries the lock of the document; Obtida() says whether it is held.
    TTravaResolucao(Comandos &comandos, const TTipoDocumento &tipo, qlonglong id);
    ~TTravaResolucao();
    TTravaResolucao(const TTravaResolucao &) = delete;
    TTravaResolucao &operator=(const TTravaResolucao &) = delete;

    bool Obtida() const noexcept { return m_obtida; }

    // The statement that tries the lock (binds :tabela and :id; one column,
    // true when taken), for a session of its own.
    static const QString SqlTentativa;

private:
    Comandos &m_comandos;
    QString m_tabela;
    qlonglong m_id = 0;
    bool m_obtida = false;
};
