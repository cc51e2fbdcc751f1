/*
 * Makes up the sample's card holders from fixed lists of names, departments and titles. All
 * choices come from one number sequence with a fixed seed, passed by reference through the
 * helpers. Each draw moves it on, so adding or dropping one changes the people that follow.
 */
#include "tools/sample/SamplePersons.h"

#include <cstdint>
#include <iterator>

namespace {

const char* const kSurnames[] = {"王", "李", "张", "刘", "陈", "杨", "黄", "赵", "吴", "周",
                                 "徐", "孙", "马", "朱", "胡", "郭", "何", "林", "高", "罗"};
const char* const kMaleNames[] = {"伟",   "强",   "磊",   "军",   "洋",   "勇",   "杰",
                                  "涛",   "明",   "超",   "建华", "志强", "晓东", "国平",
                                  "文博", "海涛", "子轩", "浩然", "宇航", "俊杰"};
const char* const kFemaleNames[] = {"芳",   "娜",   "敏",   "静",   "丽",   "艳",   "娟",
                                    "霞",   "婷",   "雪",   "秀英", "桂芳", "丽华", "晓燕",
                                    "雨萱", "梓涵", "欣怡", "佳琪", "思雨", "慧敏"};
const char* const kDepartments[] = {"行政部", "人事部", "财务部", "研发部",
                                    "生产部", "销售部", "质检部", "信息部"};
const char* const kTitles[] = {"职员", "技术员", "工程师", "主管", "经理", "助理"};

// A small linear congruential sequence: the same people on every machine.
class CSequence {
public:
    // The product wraps modulo 2^64. The shift keeps the top 31 bits, as the low bits of such a
    // sequence repeat quickly, and the result lies in 0 to bound - 1. bound must be positive.
    int Next(int bound) {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<int>((m_state >> 33) % static_cast<std::uint64_t>(bound));
    }

private:
    std::uint64_t m_state = 2026;
};

// N is deduced from the array, so a list can grow without a count to update.
template <std::size_t N>
CString Pick(CSequence& sequence, const char* const (&list)[N]) {
    return CString::FromUTF8(list[sequence.Next(static_cast<int>(N))]);
}

DateParts Day(int year, int month, int day) {
    DateParts parts;
    parts.year = year;
    parts.month = month;
    parts.day = day;
    return parts;
}

PortraitLook MakeLook(CSequence& sequence, bool female, int age) {
    PortraitLook look;
    look.female = female;
    look.background = sequence.Next(3);
    look.skin = sequence.Next(4);
    // Older holders turn grey more often.
    look.hair = age > 50 && sequence.Next(2) == 0 ? 3 : sequence.Next(3);
    // Women get styles 2 or 3, men 0 or 1, the numbers the portrait's hair drawing tests for.
    look.hairStyle = female ? 2 + sequence.Next(2) : sequence.Next(2);
    look.shirt = sequence.Next(6);
    look.glasses = sequence.Next(4) == 0;
    return look;
}

}  // namespace

std::vector<SamplePerson> MakeSamplePersons() {
    CSequence sequence;
    std::vector<SamplePerson> persons;
    for (int i = 0; i < kSamplePersonCount; ++i) {
        SamplePerson person;
        const bool female = sequence.Next(2) == 1;
        person.number = CString::Format("2026%04d", i + 1);
        person.name = Pick(sequence, kSurnames) +
                      (female ? Pick(sequence, kFemaleNames) : Pick(sequence, kMaleNames));
        person.sex = CString::FromUTF8(female ? "女" : "男");
        // Gives 1966 to 2003, so the age passed to MakeLook runs from 23 to 60.
        const int year = 1966 + sequence.Next(38);
        // Days stop at 28, which exists in every month.
        person.born = Day(year, 1 + sequence.Next(12), 1 + sequence.Next(28));
        person.department = Pick(sequence, kDepartments);
        person.title = Pick(sequence, kTitles);
        person.issued = Day(2024 + sequence.Next(3), 1 + sequence.Next(12), 1 + sequence.Next(28));
        // Sixteen digits, different for each person: the first gets 8866000000107919, the last
        // 8866000000495950.
        person.cardNumber = CString::Format("8866%012d", 100000 + 7919 * (i + 1));
        person.look = MakeLook(sequence, female, 2026 - year);
        persons.push_back(person);
    }
    return persons;
}
