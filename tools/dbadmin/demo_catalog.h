#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Fixed word lists and masters from which the demo data is drawn.
namespace dbadmin::catalog {

struct City {
  std::string name;
  std::string province;
  std::string postalCode;
  std::string areaCode;
  int unit;  // business unit that serves it: 1 Rosario, 2 Córdoba
};

struct Article {
  std::string code;
  std::string description;
  std::string unit;
  std::string family;
  int64_t priceCents;  // list price without VAT
  int vatTenths;       // 210 for 21 %, 105 for 10,5 %
  int supplier;        // index into Suppliers()
  bool weighed;        // sold by the kilo, in halves
};

struct Named {
  std::string code;
  std::string name;
};

const std::vector<City>& Cities();
const std::vector<std::string>& Streets();
const std::vector<std::string>& Surnames();
const std::vector<std::string>& FirstNames();
const std::vector<std::string>& BusinessKinds();
const std::vector<std::string>& CompanySuffixes();
const std::vector<std::string>& Suppliers();
const std::vector<Article>& Articles();
const std::vector<Named>& Families();
const std::vector<Named>& Units();
const std::vector<Named>& Banks();  // code as the bank registry numbers it
const std::vector<std::string>& NoteComments();
const std::vector<std::string>& BlockComments();
const std::vector<std::string>& UnblockComments();

}  // namespace dbadmin::catalog
