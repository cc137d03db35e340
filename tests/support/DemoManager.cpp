#include "support/DemoManager.h"

DemoManager::DemoManager()
{
    // Only what it authorised prints, as on a real manager.
    m_impressao.setSomenteDoArmazem(true);
}
