// Loads of a pointer through a pointer, where the loaded pointer is used at once: at -O0 the
// fast register allocator has only Z for them (Y is the frame pointer), so the pointer must
// be loadable into the register it is loaded through.
// devices: atmega328p atmega2560 attiny85
// levels: -O0 -O2
// expect: deref2 1234 -7
// expect: deref3 4321
// expect: member 1214 20 30
// expect: list 60 3
// expect: table 500 -500
// expect: bytes 65 66
// expect: long 1000001 -2
// expect: store 77 78
// expect: call 42
// expect: volatile 99
#include "support.h"

struct node {
  int value;
  struct node* next;
};

struct holder {
  char tag;
  int* ptr;
  struct node* head;
  int (*fn)(int);
};

int i1 = 1234, i2 = -7, i3 = 4321, i4 = 500, i5 = -500;
int* p1 = &i1;
int* p3 = &i3;
int** pp3 = &p3;
char c1 = 'A', c2 = 'B';
char* cp1 = &c1;
char** cpp1 = &cp1;
long l1 = 1000001, l2 = -2;
long* lp1 = &l1;
int* table[] = {&i1, &i2, &i4, &i5};
struct node n3 = {30, 0}, n2 = {20, &n3}, n1 = {10, &n2};
int s1 = 0, s2 = 0;
int* sp2 = &s2;

__attribute__((noinline)) static int twice(int x) { return 2 * x; }

struct holder h = {'h', &i1, &n1, twice};
struct holder* hp = &h;

__attribute__((noinline)) int deref2(int** pp) { return **pp; }
__attribute__((noinline)) int deref3(int*** ppp) { return ***ppp; }
__attribute__((noinline)) int member(struct holder* q) { return *q->ptr - q->head->next->value; }
__attribute__((noinline)) int list_sum(struct node* n, int* count) {
  int sum = n->value;
  *count = 1;
  for (; n->next; n = n->next) {
    sum += n->next->value;
    ++*count;
  }
  return sum;
}
__attribute__((noinline)) int from_table(int i) { return *table[i]; }
__attribute__((noinline)) char byte_of(char*** cppp) { return ***cppp; }
__attribute__((noinline)) long long_of(long** lpp) { return **lpp; }
__attribute__((noinline)) void store_through(int** pp, int v) { **pp = v; }
__attribute__((noinline)) int call_member(struct holder** q, int x) { return (*q)->fn(x); }
__attribute__((noinline)) int volatile_chain(int* volatile* vpp) { return **vpp; }

int main(void) {
  console_stdout();
  int* p2 = &i2;
  printf("deref2 %d %d\n", deref2(&p1), deref2(&p2));
  printf("deref3 %d\n", deref3(&pp3));
  printf("member %d %d %d\n", member(hp), hp->head->next->value, hp->head->next->next->value);
  int count;
  int sum = list_sum(&n1, &count);
  printf("list %d %d\n", sum, count);
  printf("table %d %d\n", from_table(2), from_table(3));
  char* cp2 = &c2;
  char** cpp2 = &cp2;
  printf("bytes %d %d\n", byte_of(&cpp1), byte_of(&cpp2));
  long* lp2 = &l2;
  printf("long %ld %ld\n", long_of(&lp1), long_of(&lp2));
  int* sp1 = &s1;
  store_through(&sp1, 77);
  store_through(&sp2, 78);
  printf("store %d %d\n", s1, s2);
  printf("call %d\n", call_member(&hp, 21));
  int v = 99;
  int* volatile vp = &v;
  printf("volatile %d\n", volatile_chain(&vp));
  return 0;
}
