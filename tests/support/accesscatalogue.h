// Access catalogues for the tests, written by the Jet writer (support/jetwriter.h): the tables
// and columns of the catalogue as the Access program kept them, in the current layout or in the
// first one (without what the upgrade sequence adds), filled with rows that refer to each other.
#pragma once

#include "support/jetwriter.h"

#include <string>
#include <vector>

namespace brisel::test {

struct AccessCatalogueOptions {
    bool firstLayout = false;     // without the tables and columns the upgrade sequence adds
    int products = 12;            // and as many distributions; 5 rows in each reference table
    std::string text;  // UTF-8, put into the first text of each table and a memo longer than a page
    int undecodableDistribution = 0;  // this tLVK row holds no stored form
    int danglingPicture = 0;          // this product's ID_IMG refers to no picture
    std::string distribution;     // the photometric file every distribution stores
};

std::vector<JetTable> AccessCatalogueTables(const AccessCatalogueOptions &options);

// Every Windows-1252 character that is printable, as UTF-8.
std::string Windows1252Printables();

}  // namespace brisel::test
