#include "new/pages/exam/proposition_speaking/proposition_speaking_record2_page.h"
