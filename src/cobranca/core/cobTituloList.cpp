#include "cobranca/core/cobTituloList.h"

int TCobTituloList::Add(const TCobTitulo &ATitulo)
{
    TItem item;
    // A return's records repeat the beneficiary: its texts are shared with
    // the title added before when they are the same.
    item.compacto = TCobTituloCompacto::Criar(ATitulo, m_itens.empty() ? nullptr : m_itens.back().compacto.get(), &m_arena);
    m_itens.push_back(std::move(item));
    return Count() - 1;
}

void TCobTituloList::Insert(int Index, std::unique_ptr<TCobTitulo> ATitulo)
{
    TItem item;
    item.titulo = std::move(ATitulo);
    m_itens.insert(m_itens.begin() + qBound(0, Index, Count()), std::move(item));
}

void TCobTituloList::SetItem(int Index, std::unique_ptr<TCobTitulo> ATitulo)
{
    TItem &item = m_itens.at(Index);
    item.titulo = std::move(ATitulo);
    item.compacto.reset();
}

TCobTitulo &TCobTituloList::GetItem(int Index) const
{
    const TItem &item = m_itens.at(Index);
    if (!item.titulo) {
        // From here on the built title is the item: callers may change it.
        item.titulo = std::make_unique<TCobTitulo>();
        item.compacto->Preencher(*item.titulo);
        item.compacto.reset();
    }
    return *item.titulo;
}

const TCobTitulo &TCobTituloList::Ler(int Index, TCobTitulo &trabalho) const
{
    const TItem &item = m_itens.at(Index);
    if (item.titulo)
        return *item.titulo;
    item.compacto->Preencher(trabalho);
    return trabalho;
}

int TCobTituloList::IndexOf(const TCobTitulo *ATitulo) const
{
    for (int i = 0; i < Count(); ++i)
        if (ATitulo && m_itens[i].titulo.get() == ATitulo)
            return i;
    return -1;
}

int TCobTituloList::Remove(const TCobTitulo *ATitulo)
{
    const int index = IndexOf(ATitulo);
    if (index >= 0)
        m_itens.erase(m_itens.begin() + index);
    return index;
}
