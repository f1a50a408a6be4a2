class Demo {
  int id;
  String name;
  DemoAddress address;
  List<String> tags;
  List<DemoOrders> orders;
  List<List<int>?> grid;

  Demo({
    required this.id,
    required this.name,
    required this.address,
    required this.tags,
    required this.orders,
    required this.grid,
  });

  factory Demo.fromJson(Map<String, dynamic> json) => Demo(
    id: json['id'],
    name: json['name'].toString(),
    address: DemoAddress.fromJson(json['address']),
    tags: (json['tags'] as List).map<String>((e) => e.toString()).toList(),
    orders: (json['orders'] as List)
        .map((e) => DemoOrders.fromJson(e))
        .toList(),
    grid: (json['grid'] as List)
        .map((e) => (e as List).map<int>((e) => e as int).toList())
        .toList(),
  );

  Map<String, dynamic> toJson() {
    return {
      'id': id,
      'name': name,
      'address': address.toJson(),
      'tags': tags,
      'orders': orders.map((e) => e.toJson()).toList(),
      'grid': grid,
    };
  }
}

class DemoAddress {
  String street;
  String zip;

  DemoAddress({required this.street, required this.zip});

  factory DemoAddress.fromJson(Map<String, dynamic> json) => DemoAddress(
    street: json['street'].toString(),
    zip: json['zip'].toString(),
  );

  Map<String, dynamic> toJson() {
    return {'street': street, 'zip': zip};
  }
}

class DemoOrders {
  String sku;
  int qty;
  double price;

  DemoOrders({required this.sku, required this.qty, required this.price});

  factory DemoOrders.fromJson(Map<String, dynamic> json) => DemoOrders(
    sku: json['sku'].toString(),
    qty: json['qty'],
    price: json['price'].toDouble(),
  );

  Map<String, dynamic> toJson() {
    return {'sku': sku, 'qty': qty, 'price': price};
  }
}
