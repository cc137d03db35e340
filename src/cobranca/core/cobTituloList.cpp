#include "cobranca/core/cobTituloList.h"

int TCobTituloList::Add(const TCobTitulo &ATitulo)
{
    auto copia = std::make_unique<TCobTitulo>();
    copia->Assign(ATitulo);
    m_itens.push_back(std::move(copia));
    return Count() - 1;
}

void TCobTituloList::Insert(int Index, std::unique_ptr<TCobTitulo> ATitulo)
{
    m_itens.insert(m_itens.begin() + qBound(0, Index, Count()), std::move(ATitulo));
}

void TCobTituloList::SetItem(int Index, std::unique_ptr<TCobTitulo> ATitulo)
{
    m_itens.at(Index) = std::move(ATitulo);
}

int TCobTituloList::IndexOf(const TCobTitulo *ATitulo) const
{
    for (int i = 0; i < Count(); ++i)
        if (m_itens[i].get() == ATitulo)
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
