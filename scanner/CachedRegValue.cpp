#include "scanner/CachedRegValue.h"

#include "scanner/CachedRegKey.h"
#include "scanner/RegValueText.h"

CCachedRegValue::CCachedRegValue(CCachedRegKey* owner, const std::string& name)
    : m_owner(owner), m_name(name), m_type(REG_NONE), m_exists(false), m_number(0)
{
}

CCachedRegValue::~CCachedRegValue() = default;

void CCachedRegValue::StoreText(const std::string& text)
{
    m_type = REG_SZ;
    m_text = text;
    m_exists = true;
}

void CCachedRegValue::StoreBytes(const uint8_t* data, size_t length)
{
    m_type = REG_BINARY;
    m_bytes.assign(data, data + length);
    m_exists = true;
}

void CCachedRegValue::StoreNumber(uint32_t number)
{
    m_type = REG_DWORD;
    m_number = number;
    m_exists = true;
}

void CCachedRegValue::StoreTextList(std::vector<std::string> texts)
{
    m_type = REG_MULTI_SZ;
    m_textList = std::move(texts);
    m_exists = true;
}

std::string CCachedRegValue::Text() const
{
    switch (m_type)
    {
    case REG_SZ:
        return m_text;
    case REG_DWORD:
        return NumberText(m_number);
    case REG_BINARY:
        return BinaryText(m_bytes);
    case REG_MULTI_SZ:
        return TextListText(m_textList);
    default:
        return std::string();
    }
}

std::string CCachedRegValue::DefaultText() const
{
    if (m_type == REG_SZ || m_type == REG_BINARY || m_type == REG_DWORD)
        return Text();
    return std::string();
}

bool CCachedRegValue::Delete()
{
    m_exists = false;
    CRegKeyHolder key = m_owner->OpenForAccess(KEY_SET_VALUE);
    return key && RegDeleteValueA(key.Get(), m_name.c_str()) == ERROR_SUCCESS;
}
