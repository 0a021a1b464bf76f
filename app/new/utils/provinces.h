#pragma once

#include <array>

// A provincial region: its name and the pinyin the services key it by.
struct ProvinceEntry {
    const char16_t* name;
    const char* pinyin;
};

// The 34 provincial regions, in the order the region picker offers them.
inline constexpr std::array<ProvinceEntry, 34> kProvinces{{
    {u"浙江", "zhejiang"},       {u"云南", "yunnan"},  {u"新疆", "xinjiang"},
    {u"香港", "xianggang"},      {u"西藏", "xizang"},  {u"天津", "tianjin"},
    {u"台湾", "taiwan"},         {u"四川", "sichuan"}, {u"上海", "shanghai"},
    {u"陕西", "shaanxi"},        {u"山西", "shanxi"},  {u"山东", "shandong"},
    {u"青海", "qinghai"},        {u"宁夏", "ningxia"}, {u"内蒙古", "neimenggu"},
    {u"辽宁", "liaoning"},       {u"江西", "jiangxi"}, {u"江苏", "jiangsu"},
    {u"吉林", "jilin"},          {u"湖南", "hunan"},   {u"湖北", "hubei"},
    {u"黑龙江", "heilongjiang"}, {u"河南", "henan"},   {u"河北", "hebei"},
    {u"海南", "hainan"},         {u"贵州", "guizhou"}, {u"广西", "guangxi"},
    {u"广东", "guangdong"},      {u"甘肃", "gansu"},   {u"福建", "fujian"},
    {u"重庆", "chongqing"},      {u"北京", "beijing"}, {u"澳门", "aomen"},
    {u"安徽", "anhui"},
}};
